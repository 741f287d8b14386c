#pragma once

// Numbers the program passes to the drawing engine: object and entity kinds, commands and property ids.

// Object kinds (lcDrwGetFirstObject, lcDrwGetObjectByName).
inline constexpr int LC_OBJ_LAYER = 1;
inline constexpr int LC_OBJ_LINETYPE = 2;
inline constexpr int LC_OBJ_TEXTSTYLE = 3;
inline constexpr int LC_OBJ_BLOCK = 5;
inline constexpr int LC_OBJ_IMAGE = 6;
inline constexpr int LC_OBJ_VIEW = 7;

// Entity kinds (property LC_PROP_ENT_TYPE).
inline constexpr int LC_ENT_LINE = 101;
inline constexpr int LC_ENT_POLYLINE = 102;
inline constexpr int LC_ENT_TEXT = 110;
inline constexpr int LC_ENT_TEXTWIN = 111;
inline constexpr int LC_ENT_IMAGEREF = 115;
inline constexpr int LC_ENT_RECT = 118;

// Commands (lcWndExeCommand).
inline constexpr int LC_CMD_LINE = 202;
inline constexpr int LC_CMD_POLYLINE = 205;
inline constexpr int LC_CMD_RECT = 207;
inline constexpr int LC_CMD_COPY = 306;
inline constexpr int LC_CMD_MOVE = 308;
inline constexpr int LC_CMD_ZOOM_EXTENTS = 403;

// Engine settings (object 0). Ids 101 to 155 are stored as given; these two act.
inline constexpr int LC_PROP_G_FIRST = 101;
inline constexpr int LC_PROP_G_LAST = 155;
inline constexpr int LC_PROP_G_GRIPS = 119;
inline constexpr int LC_PROP_G_HIGHLIGHT_COLOR = 124;

// Drawing.
inline constexpr int LC_PROP_DRW_BKCOLOR = 414;
inline constexpr int LC_PROP_DRW_CURSOR_COLOR = 416;
inline constexpr int LC_PROP_DRW_CURSOR_COLOR2 = 417;
inline constexpr int LC_PROP_DRW_CURSOR_COLOR3 = 418;
inline constexpr int LC_PROP_DRW_GRIP_SIZE = 432;
inline constexpr int LC_PROP_DRW_GRIP_MODE = 433;
inline constexpr int LC_PROP_DRW_GRIP_SHOW = 435;
inline constexpr int LC_PROP_DRW_LAYER = 511;
inline constexpr int LC_PROP_DRW_TEXTSTYLE = 514;
inline constexpr int LC_PROP_DRW_VIEW = 517;

// View.
inline constexpr int LC_PROP_VIEW_SETTING_1013 = 1013;
inline constexpr int LC_PROP_VIEW_COLOR_1277 = 1277;
inline constexpr int LC_PROP_VIEW_COLOR_1278 = 1278;
inline constexpr int LC_PROP_VIEW_GRID_SHOW = 1281;
inline constexpr int LC_PROP_VIEW_GRID_SNAP = 1282;
inline constexpr int LC_PROP_VIEW_SETTING_1283 = 1283;
inline constexpr int LC_PROP_VIEW_SETTING_1284 = 1284;

// Layer and block.
inline constexpr int LC_PROP_LAYER_COLOR = 1025;
inline constexpr int LC_PROP_LAYER_LWEIGHT = 1032;
inline constexpr int LC_PROP_BLOCK_NSEL = 1220;

// Any entity.
inline constexpr int LC_PROP_ENT_ID = 3001;
inline constexpr int LC_PROP_ENT_COLOR = 3003;
inline constexpr int LC_PROP_ENT_LAYER = 3013;
inline constexpr int LC_PROP_ENT_LTYPE = 3014;
inline constexpr int LC_PROP_ENT_LWEIGHT = 3016;
inline constexpr int LC_PROP_ENT_FILLED = 3021;
inline constexpr int LC_PROP_ENT_INVISIBLE = 3023;
inline constexpr int LC_PROP_ENT_TYPE = 3025;
inline constexpr int LC_PROP_ENT_ERASED = 3026;

// Line.
inline constexpr int LC_PROP_LINE_X0 = 3121;
inline constexpr int LC_PROP_LINE_Y0 = 3122;
inline constexpr int LC_PROP_LINE_X1 = 3124;
inline constexpr int LC_PROP_LINE_Y1 = 3125;

// Polyline.
inline constexpr int LC_PROP_PLINE_NVERS = 3302;
inline constexpr int LC_PROP_PLINE_AREA = 3309;
inline constexpr int LC_PROP_PLINE_CLOSED = 3310;
inline constexpr int LC_PROP_PLINE_FILLED = 3311;

// Rectangle; for a text these read its box.
inline constexpr int LC_PROP_RECT_X = 3371;
inline constexpr int LC_PROP_RECT_Y = 3372;
inline constexpr int LC_PROP_RECT_W = 3374;
inline constexpr int LC_PROP_RECT_H = 3375;
inline constexpr int LC_PROP_RECT_AREA = 3382;

// Text.
inline constexpr int LC_PROP_TEXT_STR_OLD = 3402;
inline constexpr int LC_PROP_TEXT_HEIGHT_OLD = 3411;
inline constexpr int LC_PROP_TEXT_ANGLE_OLD = 3413;
inline constexpr int LC_PROP_TEXT_DRAWN_WIDTH = 3416;
inline constexpr int LC_PROP_TEXT_STR = 3432;
inline constexpr int LC_PROP_TEXT_ALIGN = 3435;
inline constexpr int LC_PROP_TEXT_X = 3436;
inline constexpr int LC_PROP_TEXT_Y = 3437;
inline constexpr int LC_PROP_TEXT_HEIGHT = 3438;
inline constexpr int LC_PROP_TEXT_WSCALE = 3442;
inline constexpr int LC_PROP_TEXT_ANGLE = 3443;
// The string once more; the property event carries this id when the user edits or moves a text.
inline constexpr int LC_PROP_TEXT_EDITED = 3444;

// Image reference.
inline constexpr int LC_PROP_IMGREF_X = 3552;
inline constexpr int LC_PROP_IMGREF_Y = 3553;
inline constexpr int LC_PROP_IMGREF_W = 3556;
inline constexpr int LC_PROP_IMGREF_H = 3557;
inline constexpr int LC_PROP_IMGREF_ANGLE = 3561;

// Polyline vertex.
inline constexpr int LC_PROP_VER_X = 5001;
inline constexpr int LC_PROP_VER_Y = 5002;

// Windows virtual-key codes the engine itself acts on.
inline constexpr int LC_KEY_ENTER = 13;
inline constexpr int LC_KEY_ESCAPE = 27;
inline constexpr int LC_KEY_DELETE = 46;
