# The generator of Toffeeden's data folder: pictures, sounds, music, levels and help pages, all made from code.
