#pragma once

// The drawing engine's calls, named and shaped as the program's code uses them. Handles are 32-bit
// integers; an invalid handle or an unknown property id does nothing and gives 0. Strings are UTF-8.
// Every call acts on the engine bound by a live cad::CurrentEngine (cad/current_engine.h).

#include "cad/hooks.h"
#include "cad/input_event.h"
#include "cad/lc_constants.h"

#include <QPointF>
#include <string>

// Start and stop of the bound engine, which its owner made. The engine keeps no files of its own, so
// the data folder and the save flag are accepted and not used; stopping drops every drawing, window and
// hook.
bool lcInitialize(const std::string& dataFolder);
void lcUninitialize(int saveSettings);

// Windows. Without a canvas widget a window is the view state alone: size, viewport and commands.
// The parent and the style are accepted and not used here; the canvas widget's overload takes a QWidget.
int lcCreateWindow(void* parent, int x, int y, int style, int width, int height);
bool lcWndResize(int wnd, int x, int y, int width, int height);
bool lcWndSelectView(int wnd, int view);
bool lcWndRedraw(int wnd);
bool lcWndSetFocus(int wnd);
bool lcWndZoomRect(int wnd, double left, double bottom, double right, double top);
int lcWndGetEntByPoint(int wnd, int px, int py);
// Runs an interactive command (202 line, 205 polyline, 207 rectangle, 306 copy, 308 move) until the user
// ends it; 403 zooms to the extents and returns at once. The argument is accepted and not used.
bool lcWndExeCommand(int wnd, int command, int argument);

// Drawings and their objects.
int lcCreateDrawing();
bool lcViewSetGrid(int view, double x0, double y0, double dx, double dy);
int lcDrwAddTextStyle(int drw, const std::string& name, const std::string& fontName);
int lcDrwAddLinetype(int drw, const std::string& name, const std::string& definition);
// linetype is accepted and not used; weight is the layer's line weight.
int lcDrwAddLayer(int drw, const std::string& name, const std::string& colour, int linetype, int weight);
int lcDrwAddImage(int drw, const std::string& name, const std::string& path);
int lcDrwGetFirstObject(int drw, int kind);
int lcDrwGetObjectByName(int drw, int kind, const std::string& name);
int lcDrwGetEntByID(int drw, int id);
// Measures texts again and repaints: 0 for every entity, or one entity's handle.
bool lcDrwRegenViews(int drw, int ent);

// Entities of the model-space block; each raises the entity-added event before it returns.
int lcBlockAddLine(int block, double x0, double y0, double x1, double y1);
int lcBlockAddRect(int block, double cx, double cy, double width, double height, double angle, int filled);
int lcBlockAddPolyline(int block, int fitType, int closed, int filled);
int lcBlockAddTextWin2(int block, const std::string& text, double x, double y, int align, double height,
                       double widthFactor, double angle, int reserved);
int lcBlockAddText2(int block, const std::string& text, double x, double y, int align, double height,
                    double widthFactor, double angle, int reserved);
// Width 0 follows the image's aspect ratio; width and height 0 its resolution (150 DPI when unknown).
int lcBlockAddImageRef(int block, int image, double x, double y, double width, double height, int reserved);
// afterVertex 0 appends.
int lcPlineAddVer(int pline, int afterVertex, double x, double y);
// vertex 0 removes every vertex.
bool lcPlineDeleteVer(int pline, int vertex);
int lcPlineGetFirstVer(int pline);
int lcPlineGetNextVer(int pline, int vertex);
// The vertex at a 0-based position.
int lcPlineGetVer(int pline, int index);
// Moves the first count vertices to (x[i], y[i]) with one geometry update and at most one property event;
// false when the polyline has fewer vertices.
bool lcPlinePutVers(int pline, int count, const double* x, const double* y);
// 1 hides the entity (it stays, found by id), 0 shows it again.
bool lcEntErase(int ent, int erase);
bool lcEntToTop(int ent);
bool lcEntToBottom(int ent);

// Selection, in the order entities were selected. The walk works on a copy taken by GetFirstSel.
int lcBlockGetFirstSel(int block);
int lcBlockGetNextSel(int block);
bool lcBlockSelectEnt(int block, int ent, int select);
bool lcBlockUnselect(int block);

// Properties; object 0 is the engine itself.
int lcPropGetInt(int object, int id);
double lcPropGetFloat(int object, int id);
int lcPropGetBool(int object, int id);
int lcPropGetHandle(int object, int id);
std::string lcPropGetStr(int object, int id);
bool lcPropPutInt(int object, int id, int value);
bool lcPropPutFloat(int object, int id, double value);
bool lcPropPutBool(int object, int id, int value);
bool lcPropPutHandle(int object, int id, int value);
bool lcPropPutStr(int object, int id, const std::string& value);

// Events.
void lcEventReturnCode(int code);
void lcOnEventAddEntity(zob::cad::AddEntityHook hook);
void lcOnEventEntMove(zob::cad::EntMoveHook hook);
void lcOnEventGripMove(zob::cad::GripMoveHook hook);
void lcOnEventEntProp(zob::cad::EntPropHook hook);
void lcOnEventSelection(zob::cad::SelectionHook hook);
void lcOnEventMouseDown(zob::cad::MouseHook hook);
void lcOnEventMouseUp(zob::cad::MouseHook hook);
void lcOnEventMouseMove(zob::cad::MouseHook hook);
void lcOnEventMouseDblClk(zob::cad::MouseHook hook);
void lcOnEventKeyDown(zob::cad::KeyDownHook hook);

// Driving a window without a person at it (tests, scripted demonstrations).
// Handles the input at once, as if the user gave it.
bool lcWndFeedInput(int wnd, const zob::cad::InputEvent& event);
// Keeps the input for the next lcWndExeCommand, which feeds it to its command in order.
bool lcWndQueueInput(int wnd, const zob::cad::InputEvent& event);
// Starts an interactive command and returns at once; feed input to drive it.
bool lcWndStartCommand(int wnd, int command, int argument);
bool lcWndCommandRunning(int wnd);
// The pixel at which the window shows a drawing point.
QPointF lcWndPixelOf(int wnd, double x, double y);
