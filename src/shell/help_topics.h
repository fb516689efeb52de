#pragma once
// The help context numbers of every window, control and command: F1 shows the topic
// ":/help/<number>.html". Each window keeps its own range; the numbers are the help file's, so
// they never change.

namespace velnok::help {

// The main window (100-142).
inline constexpr int kMainWindow = 100, kMissionTime = 101, kOnEject = 102, kDeathStar = 103;
inline constexpr int kMainEditMenu = 104, kMainUndo = 105, kMainRedo = 106;
inline constexpr int kFileMenu = 110, kOpen = 111, kSave = 112, kNewXwi = 113, kClear = 114;
inline constexpr int kExit = 115, kShipsObjects = 120, kCompletionText = 130;
inline constexpr int kBriefingMenu = 135;
inline constexpr int kHelpMenu = 140, kHelp = 141, kAbout = 142;

// The Ships & Objects window (200-230) and its Mission Check window (221).
inline constexpr int kGroupsWindow = 200, kShipsList = 201, kObjectsList = 202;
inline constexpr int kGroupsEditMenu = 210, kGroupsEdit = 211, kGroupsNew = 212;
inline constexpr int kGroupsDelete = 213, kKeepReferences = 214, kGroupsCopy = 215;
inline constexpr int kGroupsPaste = 216, kSwap = 217, kGroupsUndo = 218, kGroupsRedo = 219;
inline constexpr int kSummaryInfo = 220, kCheck = 221, kMoveUpDown = 222, kMap = 225;
inline constexpr int kGroupsHelp = 230;

// The map window (240-245).
inline constexpr int kMapWindow = 240, kMapExport = 241, kMapPrint = 242, kMapHelp = 243;
inline constexpr int kMapUndo = 244, kMapRedo = 245;

// The briefing window (250-269).
inline constexpr int kBriefingWindow = 250, kBriefingPlayback = 251, kBriefingExportPage = 252;
inline constexpr int kBriefingExportAll = 253, kBriefingNew = 254, kBriefingHelp = 255;
// Editing the briefing (260-266).
inline constexpr int kBriefingEditing = 260, kBriefingQuick = 261, kBriefingTexts = 262;
inline constexpr int kBriefingUndo = 263, kBriefingRedo = 264, kBriefingCanvas = 265;
inline constexpr int kBriefingIcons = 266;

// The Ship Group window (300-350).
inline constexpr int kShipWindow = 300, kShipQty = 301, kShipType = 302, kDesignation = 303;
inline constexpr int kAdditionalWaves = 304, kPersonnelVessel = 305, kSpeed = 306;
inline constexpr int kAssignment = 307, kTargets = 308, kObjective = 309, kFormation = 310;
inline constexpr int kShipSide = 311, kPilotSkill = 312, kCripple = 313, kMarkings = 314;
inline constexpr int kCargo = 316, kCargo2 = 317, kSpecialShip = 318;
inline constexpr int kArrivalTime = 320, kArrivalGroup = 321, kArrivalCondition = 322;
inline constexpr int kMotherShip = 323, kHyperSpace = 324, kWaypoints = 330;
inline constexpr int kShipPrint = 340, kShipHelp = 350;

// The Object Group window (500-520).
inline constexpr int kObjectWindow = 500, kObjectDesignation = 501, kObjectQty = 502;
inline constexpr int kObjectType = 503, kLayout = 504, kObjectSide = 505;
inline constexpr int kMustBeDestroyed = 506, kLocation = 507, kObjectHelp = 520;

// The boxes of one topic each.
inline constexpr int kDisclaimer = 5000, kAboutBox = 5001, kCompletionTextBox = 5002;
inline constexpr int kSwapBox = 5003, kSummaryWindow = 5004;

} // namespace velnok::help
