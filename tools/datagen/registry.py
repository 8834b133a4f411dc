# The object type names a level may place, the pictures each type loads, and the names found in a world folder.
# The names, aliases, kinds and world folders come from the game's own table (object_table); the pictures and
# the spawns below are what each type's code loads and makes.
from .object_table import CASKET_ITEMS, COLOURS, FOLDER_PICTURES, SCORE_ITEMS, TYPES  # noqa: F401

# As the registry keeps them: the first registration of a name wins.
TYPE_NAMES = tuple(dict.fromkeys(row.name for row in TYPES))

# Blocks of a level that are settings, not objects.
LEVEL_BLOCKS = ("hero", "land", "level_type", "add_back", "water", "save_parameters", "hero_params")

BOSSES = ("boss_spider", "monster_boss_spider", "boss_piratic", "necroarch", "boss_caramel")

# Pictures that are found in another world's folder whatever world is current.
MAPPED = FOLDER_PICTURES

_RUNNER = ("_run1", "_run2", "_death")
_SPARKLES = "bonuses/bonus_stars"

# The pictures each type loads by bare name (the "sprite" key of a monster block replaces the first one).
TYPE_PICTURES = {
    "hero": ["boy_ss", "boy_run", "boy_jump", "boy_death", "girl_ss", "girl_run", "girl_jump", "girl_death",
             "boy_winds", "green_ball"],
    "rainbow": ["r0000", "s0000"],
    "monster": ["cpillar"], "evil_cpillar": ["cpillar"], "cpillar": ["cpillar"],
    "monster_flight": ["bee"], "bee": ["bee"], "monster_bird": ["bird"], "bird": ["bird"],
    "monster_spider": ["spider"], "spider": ["spider"], "monster_bug": ["bug"], "bug": ["bug"],
    "monster_boss_spider": ["boss_spider_move", "boss_spider_dead", "boss_bar"],
    "boss_spider": ["boss_spider_move", "boss_spider_dead", "boss_bar"],
    "cocon": ["cocons", "bee"], "cocon_scarab": ["cocons", "scarab"],
    "star": ["stars", "stars_fire"], "star0": ["stars", "stars_fire"], "star1": ["stars", "stars_fire"],
    "star2": ["stars", "stars_fire"], "star3": ["stars", "stars_fire"], "star_fire": ["stars_fire"],
    "popup_hints": [], "bubble": ["bubble"], "show_label": [],
    "gull": ["gull"], "barrel": ["barrel"], "parrot": ["parrot", "barrel"], "mouse": ["mouse"],
    "fort": ["fort", "fort_down", "fort_expl", "fort_expl_small", "explode"] + ["seaworm" + s for s in _RUNNER],
    "dynamite": ["fort_expl", "explode", "fort_expl_small"], "dynamite_splinters": ["fort_expl_small"],
    "seaman": ["seaworm" + s for s in _RUNNER],
    "gun": ["gun", "gun_expl", "explode", "gun_expl_small"],
    "gun_kernel": ["gun_expl", "explode", "gun_expl_small"], "gun_kernel_splinters": ["gun_expl_small"],
    "monkey": ["monkey" + s for s in _RUNNER] + ["gun_expl_small"], "horizontal_shot": ["gun_expl_small"],
    "boss_piratic": ["boss_jump", "boss_death", "boss_claw", "boss_tile", "boss_bar"],
    "amoeba": ["amoeba"], "scarab": ["scarab"],
    "golem": ["golem" + s for s in _RUNNER],
    "mummy": ["mummy" + s for s in _RUNNER] + ["fierball", "fierball_small"],
    "fierball": ["fierball", "fierball_small"], "fierball_splinters": ["fierball_small"],
    "bomber_scull": ["scull", "scull_bomb", "scull_bomb_small"],
    "scull_bomb": ["scull_bomb", "scull_bomb_small"], "scull_bomb_splinters": ["scull_bomb_small"],
    "bomber_met": ["metal", "metal_bomb", "metal_bomb_small"],
    "necroarch": ["boss_move", "boss_dead", "fire", "boss_bar", "fierball", "metal"],
    "mm": ["mm_run", "mm_death"], "gum": ["gum"], "angel": ["angel", "milk", "milk_small"],
    "angel_milk": ["milk", "milk_small"], "angel_milk_drops": ["milk_small"], "caramel_head": ["caramel_head"],
    "caramel": ["caramel" + s for s in _RUNNER]
               + ["caramel_run3", "caramel_run4", "caramel_attack1", "caramel_attack2", "caramel_head"],
    "bear": ["bear"], "wand": ["wand_end", "wand_tile"], "wand_left": ["wand_end", "wand_tile"],
    "boss_caramel": ["boss_move", "boss_dead", "boss_bar", "gum", "mm_run", "angel", "bear", "caramel_run1"],
    "bonus": ["bonus00", _SPARKLES],
    "bonus_add_life": ["bonuses/bonus_life", _SPARKLES],
    "bonus_hero_accel": ["bonuses/bonus_hero_accel", _SPARKLES],
    "bonus_add_rainbow": ["bonuses/bonus_add_rainbow", _SPARKLES],
    "bonus_fast_rainbows": ["bonuses/bonus_fast_rainbows", _SPARKLES],
    "bonus_add_10p_step": ["bonuses/rings/ring_cyan", _SPARKLES],
    "bonus_add_100p_rainbow": ["bonuses/rings/ring_red", _SPARKLES],
    "bonus_add_1000p_jump": ["bonuses/rings/ring_purple", _SPARKLES],
    "bonus_yellow_books": ["bonuses/books/yellow_book", _SPARKLES],
    "bonus_blue_books": ["bonuses/books/blue_book", _SPARKLES],
    "bonus_red_ball": ["bonuses/balls/red_ball", _SPARKLES],
    "bonus_green_ball": ["bonuses/balls/green_ball", _SPARKLES, "green_ball"],
    "bonus_yellow_ball": ["bonuses/balls/yellow_ball", _SPARKLES],
    "bonus_add_star_0": ["stars"], "bonus_add_star_1": ["stars"], "bonus_add_star_2": ["stars"],
    "bonus_add_star_3": ["stars"],
    "bf_casket": ["bf_casket", _SPARKLES],
}
for _item in SCORE_ITEMS:
    TYPE_PICTURES[_item] = ["bonuses/scores/" + _item, _SPARKLES]
    TYPE_PICTURES["casket_" + _item] = ["bonuses/scores/" + _item, _SPARKLES]
for _c in COLOURS:
    TYPE_PICTURES["%s_diamond" % _c] = ["bonuses/diamonds/%s_diamond" % _c, _SPARKLES]
    TYPE_PICTURES["bonus_%s_cane" % _c] = ["bonuses/staffs/%s_cane" % _c, _SPARKLES]

# The types that other objects make in play: a thrower or spawner and what it makes. A level does not
# place these itself (placed, they would wake at load and burst or fall on their own).
SPAWNS = {
    "hero": ["rainbow"],
    "fort": ["dynamite", "seaman"], "dynamite": ["dynamite_splinters"],
    "gun": ["gun_kernel"], "gun_kernel": ["gun_kernel_splinters"],
    "monkey": ["horizontal_shot"], "mummy": ["fierball"], "fierball": ["fierball_splinters"],
    "necroarch": ["fierball", "bomber_met"],
    "bomber_scull": ["scull_bomb"], "bomber_met": ["scull_bomb"], "scull_bomb": ["scull_bomb_splinters"],
    "parrot": ["barrel"], "angel": ["angel_milk"], "angel_milk": ["angel_milk_drops"],
    "caramel": ["caramel_head"],
    "boss_caramel": ["gum", "mm", "angel", "bear", "caramel"],
    "cocon": ["monster_flight"], "cocon_scarab": ["scarab"],
    "star": ["star_fire"], "star0": ["star_fire"], "star1": ["star_fire"], "star2": ["star_fire"],
    "star3": ["star_fire"],
    "bonus_add_star_0": ["star"], "bonus_add_star_1": ["star"], "bonus_add_star_2": ["star"],
    "bonus_add_star_3": ["star"],
}
for _c in COLOURS:
    SPAWNS["%s_diamond" % _c] = ["bonus_%s_cane" % _c]
# What every level makes by itself: the goal's chest, score popups, and with the flood its warning and
# bubbles.
LEVEL_SPAWNS = ["bf_casket", "popup_hints", "show_label", "bubble"]
SPAWNED_ONLY = ("rainbow", "dynamite", "dynamite_splinters", "gun_kernel", "gun_kernel_splinters",
                "horizontal_shot", "fierball", "fierball_splinters", "scull_bomb", "scull_bomb_splinters", "barrel",
                "angel_milk", "angel_milk_drops", "caramel_head", "star_fire", "bubble", "bf_casket") + tuple(
                    "casket_" + item for item in SCORE_ITEMS)

# Names that make the same thing as another name: the registry's four aliases, and each chest item, which
# is its plain item hopping out of the chest. A player who meets one has met the other.
TWINS = {row.name: row.object_name for row in TYPES if row.object_name != row.name}

# The hostile types (monsters, bosses, wands and the cocoons that release monsters): kept off the first
# screen, where the hero stands when a level begins.
HOSTILE = tuple(row.name for row in TYPES if row.go_type in ("GO_MONSTER", "GO_WAND")
                or (row.go_type == "GO_GENERATOR" and row.name != "bf_casket"))
