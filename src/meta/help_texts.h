/*
 * Holds the strings that the help board draws, as constants fixed at compile time. HelpTextFor in
 * help.cpp picks one from the open boards and the room; the button stores it in ExplanationTextV,
 * and the board copies it into its own string when created and draws it wrapped to a width of 300.
 * Adjacent literals join with nothing between them, so a literal cut inside a sentence must keep
 * its trailing space.
 */
#pragma once
// The five help texts, one per place the help button explains.
namespace meta {

// Tested first, so an open storage board gets this text even in the tech room, where the button
// would otherwise offer kHelpTechRoom.
inline constexpr const char* kHelpStorage =
    "THE STORAGE BOARD\n\n"
    "The two buttons at the bottom of the board switch between your resources and your citizens.\n\n"
    "Each hat stands for one group of citizens. Beside it you see how many people the group has, how "
    "happy they are and what they consume every turn.\n\n"
    "Some technologies and buildings need citizens of a given group, so keep every group growing.\n\n"
    "Happiness comes from technologies and from resources. Resources raise it only up to a limit; "
    "technologies can raise it further. When a group's happiness passes a certain value, some of its "
    "members move up one degree.\n\n"
    "Civilians and soldiers eat food every turn. With enough food the population grows; without it, "
    "it may shrink.";

// Chosen by the room alone once the storage board is ruled out: QuestBoardKey and MenuKey are not
// looked at there. The button notes the room once, in its onCreate.
inline constexpr const char* kHelpTechRoom =
    "THE TECHNOLOGY TREE\n\n"
    "Tap a technology to open its description. When every requirement in the red box is met, tap the "
    "corner of the card to study it or to raise its level. Each study costs will.\n\n"
    "White lines join a technology to the ones it needs first.\n\n"
    "Requirements can be resources (the bread icon means food: grains, fish and meat), citizens of a "
    "given degree (count them in the citizen part of the board behind the Open button) and the spirits "
    "that technologies raise for your soldiers.\n\n"
    "Some technologies raise or unlock resource output: Logging for wood, Fishing for fish, Mining for "
    "ores and precious metals, and every technology with a crop icon for that crop.\n\n"
    "Some technologies raise happiness but do not add citizens.";

// Tested before MenuKey, so this text wins over the menu cases when both keys are 1. The reward
// figures are plain words with no link to code: by them 10 will pays back 30, and with both titles
// 10 * 3 * 2 * 2 = 120.
inline constexpr const char* kHelpQuestBoard =
    "THE QUEST BOARD\n\n"
    "The board has three menus: Quest, Industry and Troops.\n\n"
    "Quest: take a quest with the check-mark button at the right of its row. It costs will; then find the target country on the map "
    "and tap it before time runs out. A quest done pays back three times the will paid (aid and famine "
    "quests five times), and the titles the King and the Great each double that; it also brings the "
    "resources marked plus or minus.\n\n"
    "Industry: each house is one of your industries, with its totals and what it will add or use next "
    "turn. A figure in red means a needed resource is short, and that industry produces less.\n\n"
    "Troops: each house shows the class of soldiers it produces and what it consumes.";

// Offered only when MenuKey is 1 and MainButtonV is exactly "Draft"; another menu yields null, and
// the button hides.
inline constexpr const char* kHelpDraft =
    "THE DRAFT\n\n"
    "The board shows your soldiers, their maximum, your population and its average happiness.\n\n"
    "Each service shows its weapons and how many soldiers it adds each turn.\n\n"
    "Classes beat one another in a circle: swordsmen beat spearmen, cavalry beat swordsmen and spearmen "
    "beat cavalry. A wizard's attack grows with the number of enemy troops.\n\n"
    "The wings, fortress wall, forest and desert icons show where a class fights better.\n\n"
    "A service has four spirits, which also beat one another in a circle: Reason over Sense, Sense over "
    "Emotion, Emotion over Idea and Idea over Reason.\n\n"
    "HP is hit points, Att the melee attack, R. Att the ranged attack and Range how far it reaches.\n\n"
    "Five skills are used with a double tap in battle: Taunt, Crossfire, Push, Charge and Fire ball. "
    "Each is aimed where you tap.\n\n"
    "Speed is how fast an army walks, manoeuvrability how quickly it turns.";

// The fallback when no earlier test matches. A second tap closes the help because onTap sets
// ExplanationBoardKey back to 0, and the board destroys itself when it next begins to draw.
inline constexpr const char* kHelpMap =
    "THE MAP\n\n"
    "This button opens help for whatever you are looking at; tap it again to close the help.\n\n"
    "Drag to move the map; let go near an edge of the screen and the map glides on. Pinch to zoom.\n\n"
    "The icons at the top count your crystals, coins, food (bread), plants (leaf), animals, metals "
    "(metal plate) and treasures (chest). The Open button shows your whole storage.\n\n"
    "Crystals buy boosts in the shop and pay for the compass that points at a country you must find.\n\n"
    "The small map shows how many lands you hold and their share of the world, the turn, your will and "
    "your loyalty. Loyalty rises when you visit your lands, and you need all of it to win.\n\n"
    "The four menus at the bottom are Shop, Quest, Manage and End Turn.";

}  // namespace meta
