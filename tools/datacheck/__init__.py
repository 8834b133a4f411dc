# Checks of the generated data folder against the inventory and the game's own reading rules.
