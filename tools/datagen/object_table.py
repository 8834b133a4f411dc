# The game's own tables of object types, read from its source so that the generator and its checks never keep a
# second copy: the registered types in registration order, the score items, the pictures found in another
# world's folder, and the chest's items.
import collections
import os
import re

GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "base", "qv", "game")
OBJECT_TYPES = os.path.join(GAME, "registry", "object_types.cpp")
BONUS_GENERATORS = os.path.join(GAME, "bonuses", "bonus_generators.cpp")

# name: what a level writes; object_name: the name the object is made with (an alias's main type, a chest
# item's plain item); go_type: the object kind's constant, e.g. "GO_MONSTER".
TypeRow = collections.namedtuple("TypeRow", "name object_name go_type")

_ROW = re.compile(r'\{\s*"([^"]+)"\s*,\s*(?:nullptr|"([^"]*)")\s*,\s*(\w+)\s*,')
_TEXT = re.compile(r'"([^"]*)"')


def _code(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return re.sub(r"//[^\n]*", "", text)


def _array(code, name):
    """The text between the braces of the array definition `name[...] = { ... };`."""
    m = re.search(r"\b%s\s*\[\w*\]\s*=\s*\{(.*?)\};" % re.escape(name), code, re.S)
    if not m:
        raise SystemExit("the game's source has no table %s" % name)
    return m.group(1)


def _rows(code, name):
    rows = [TypeRow(n, alias or n, kind) for n, alias, kind in _ROW.findall(_array(code, name))]
    if not rows:
        raise SystemExit("no rows in the table %s" % name)
    return rows


def _texts(code, name):
    return tuple(_TEXT.findall(_array(code, name)))


_types = _code(OBJECT_TYPES)

SCORE_ITEMS = _texts(_types, "kScoreItems")

# Registration order: the leading rows, each score item plain and as a chest's item, then the trailing rows.
TYPES = tuple(_rows(_types, "kLeadingTypes")
              + [row for item in SCORE_ITEMS for row in (TypeRow(item, item, "GO_BONUS"),
                                                          TypeRow("casket_" + item, item, "GO_BONUS"))]
              + _rows(_types, "kTrailingTypes"))

# The world folder of each picture that is looked for there whatever world is current.
FOLDER_PICTURES = {}
for _folder, _array_name in re.findall(r'\{\s*"(\w+)"\s*,\s*(k\w+)\s*,', _array(_types, "kFolderGroups")):
    for _picture in _texts(_types, _array_name):
        FOLDER_PICTURES[_picture] = _folder

# The colours of diamonds and canes in their numbering, 0 red to 6 violet.
COLOURS = tuple(row.name[:-len("_diamond")] for row in TYPES if row.name.endswith("_diamond"))

# The chest's items by row: a chest on the level of index i spits items i to i + 5.
CASKET_ITEMS = _texts(_code(BONUS_GENERATORS), "CasketItemTable")
