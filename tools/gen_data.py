#!/usr/bin/python3
"""Writes Toffeeden's whole data folder from code: the same bytes on every run, no network.

usage: gen_data.py OUT_FOLDER [--contact-sheet FILE] [--level-renders FOLDER] [--only PREFIX ...] [--jobs N]
"""
import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import art, contact_sheet, icon, inventory  # noqa: E402

# Files the game itself writes into the data folder; a regeneration leaves them alone.
KEPT = ("save",)


def _makers():
    from datagen import heroes, items, menu, worlds
    makers = {}
    for module in (heroes, items, menu, worlds):
        makers.update(module.MAKERS)
    return makers


def _make_picture(args):
    pic, out = args
    image = _makers()[pic.path]()
    if image.size != pic.size:
        raise SystemExit("%s: drawn %dx%d, the inventory says %dx%d" % ((pic.file,) + image.size + pic.size))
    path = os.path.join(out, pic.file)
    if pic.ext == ".jpg":
        art.save_jpeg(image, path)
    else:
        art.save_tga(image, path)
    return pic.file


def _make_audio(args):
    kind, out = args
    from datagen import music, sounds
    if kind == "sounds":
        return sounds.write_all(out)
    return music.write_one(kind, out)


def _write_text(out):
    from datagen import help_pages, levels
    written = []
    for rel, text in list(levels.level_texts().items()) + list(help_pages.page_texts().items()):
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        written.append(rel)
    return written


def _remove_stale(out, written):
    keep = set(os.path.normpath(p) for p in written)
    for root, dirs, files in os.walk(out, topdown=True):
        rel_root = os.path.relpath(root, out)
        if rel_root == ".":
            dirs[:] = [d for d in dirs if d not in KEPT]
        for name in files:
            rel = os.path.normpath(os.path.join(rel_root, name))
            if rel not in keep:
                os.remove(os.path.join(root, name))
    for root, dirs, files in os.walk(out, topdown=False):
        if root != out and not os.listdir(root) and os.path.relpath(root, out) not in KEPT:
            os.rmdir(root)


def write_contact_sheet(out, path):
    from PIL import Image
    items = []
    for pic in inventory.all_pictures():
        if pic.ext == ".jpg" and pic.path != "insect/add_back":
            continue
        items.append((pic, Image.open(os.path.join(out, pic.file)).convert("RGB")))
    contact_sheet.build(items).save(path, optimize=False)


def generate(out, jobs, only=None):
    os.makedirs(out, exist_ok=True)
    pictures = [p for p in inventory.all_pictures() if not only or any(p.path.startswith(o) for o in only)]
    written = []
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        audio = [] if only else [pool.submit(_make_audio, (k, out)) for k in list(inventory.MUSIC) + ["sounds"]]
        written += list(pool.map(_make_picture, [(p, out) for p in pictures], chunksize=4))
        if not only:
            written += _write_text(out)
            written.append(icon.write(out))
        for job in audio:
            result = job.result()
            written += result if isinstance(result, list) else [result]
    if not only:
        _remove_stale(out, written)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--contact-sheet")
    parser.add_argument("--level-renders")
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args()
    started = time.time()
    written = generate(args.out, args.jobs, args.only)
    if args.contact_sheet:
        write_contact_sheet(args.out, args.contact_sheet)
    if args.level_renders:
        from datagen import level_render
        level_render.render_all(args.out, args.level_renders)
    print("data: %d files in %s, %.1f s" % (len(written), args.out, time.time() - started))


if __name__ == "__main__":
    main()
