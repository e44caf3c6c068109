/*
 * Gives each command of the program a fixed integer, plus the ids of the controls in the frame's
 * bars. The framework's standard commands lie between 57600 and 57681. The program's own commands
 * lie between 32880 and 33120, so the two ranges do not overlap. Bar control ids are small numbers
 * of the same kind as the dialog control ids.
 */
#pragma once
// Command ids of the program. Ids of the application framework's standard
// commands keep their values so that the accelerator table reads as before.
namespace ids {

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
// Kept under its own name because the program's undo and redo use 32884 and 32885.
constexpr int ID_EDIT_UNDO_STD = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// The program's commands are grouped by feature, not sorted by value. Within a feature the ids
// mostly run consecutively: capture runs 33078 to 33086 with pause apart at 33091, and poster runs
// 33118 to 33120.
constexpr int ID_OPEN_MOSAIC_IMAGE = 32899;
constexpr int ID_SAVE_IMAGE_AS = 32900;
constexpr int ID_EDIT_UNDO = 32884;
constexpr int ID_EDIT_REDO = 32885;
constexpr int ID_TILELIST_ADD_FILE = 33098;
constexpr int ID_TILELIST_OPEN_FOLDER = 33099;
constexpr int ID_TILELIST_CLEAR = 33100;
// Back and forward fall between the tile-list ids (33098 to 33100) and the JPEG save (33103).
constexpr int ID_MOSAIC_BACK = 33101;
constexpr int ID_MOSAIC_FORWARD = 33102;
constexpr int ID_POSTER_SETTINGS = 33118;
constexpr int ID_POSTER_RENDER_ALL = 33119;
constexpr int ID_POSTER_RENDER_ONE = 33120;
constexpr int ID_MOSAIC_SETTINGS = 33094;
constexpr int ID_MOSAIC_RUN = 33097;
constexpr int ID_MOSAIC_SAVE_JPEG = 33103;
// Cell commands 33112 to 33117 run consecutively: tile save, the three marks, then saving all
// tiles and a row.
constexpr int ID_SAVE_CELL_TILE = 33112;
constexpr int ID_CELL_MARK_WHITE = 33113;
constexpr int ID_CELL_MARK_BLACK = 33114;
constexpr int ID_CELL_MARK_NONE = 33115;
constexpr int ID_SAVE_ALL_TILES = 33116;
constexpr int ID_SAVE_ROW_TILES = 33117;
constexpr int ID_HELP_HOWTO = 33072;
constexpr int ID_HELP_MANUAL = 32904;
constexpr int ID_AUTHOR_PAGE = 32949;
constexpr int ID_HOME_PAGE = 33070;
constexpr int ID_VIEW_TOOLBAR = 32977;
constexpr int ID_VIEW_STATUSBAR = 32978;
constexpr int ID_VIEW_LISTBAR = 32979;
constexpr int ID_VIEW_FULLSCREEN = 32976;
constexpr int ID_VIEW_FIT = 32880;
constexpr int ID_VIEW_ACTUAL = 32881;
constexpr int ID_CAPTURE_SHOW_AREA = 33078;
constexpr int ID_CAPTURE_RANGE = 33079;
constexpr int ID_CAPTURE_FOLDER = 33080;
constexpr int ID_CAPTURE_TEST_LOOP = 33081;
constexpr int ID_CAPTURE_TEST_STOP = 33082;
constexpr int ID_CAPTURE_TEST_PAUSE = 33083;
constexpr int ID_CAPTURE_START = 33084;
constexpr int ID_CAPTURE_STOP = 33085;
constexpr int ID_CAPTURE_SETTINGS = 33086;
constexpr int ID_CAPTURE_PAUSE = 33091;
// The mosaic view's fit and actual-size ids differ from the main view's 32880 and 32881.
constexpr int ID_MOSAIC_VIEW_FIT = 33095;
constexpr int ID_MOSAIC_VIEW_ACTUAL = 33096;
constexpr int ID_COMPOSITE_MODE = 32886;

// Controls of the frame's bars.
constexpr int IDC_STATUS_TEXT = 1048;
// The same id the filter dialogs give their hidden smooth progress bars.
constexpr int IDC_PROGRESS = 1186;
constexpr int IDC_SECOND_TEXT = 1063;
constexpr int IDC_LIST = 1199;

}  // namespace ids
