/*
 * Builds the frame of test controls and returns pointers to them in one struct. The buttons and
 * the log switch fill the left column of a grid, the other check boxes the right one. No signal is
 * connected here: the window does that in connectControls, where it also replaces the starting
 * ticks of the right-hand boxes with the flags of its calculation state.
 */
#include "debug_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

namespace zob {

namespace {

// The one string becomes caption and object name alike; where they must differ the caller sets the
// object name again, as for cbDebugLog.
QCheckBox* check(const char* name, bool on) {
    auto* c = new QCheckBox(name);
    c->setObjectName(name);
    c->setChecked(on);
    return c;
}

QPushButton* button(const char* caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

} // namespace

// The caller deletes nothing: the layout makes the controls children of the frame, and the frame
// belongs to parent.
DebugPanel build_debug_panel(QWidget* parent) {
    DebugPanel p;
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    p.debugpanel = frame;
    p.debugpanel->setObjectName("debugpanel");
    p.debugpanel->setFixedHeight(125);
    auto* grid = new QGridLayout(p.debugpanel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(0);
    p.btnLogCheck = button("LogCheck", "btnLogCheck");
    p.btn_rename = button("rename", "btn_rename");
    p.btnTrapTeHoog = button("TrapTeHoog", "btnTrapTeHoog");
    p.cbDebugLog = check("DebugLog", false);
    p.cbDebugLog->setObjectName("cbDebugLog");
    p.cb_show2derun = check("cb_show2derun", true);
    p.cb_leegbrand = check("cb_leegbrand", true);
    p.cb_zonetekort = check("cb_zonetekort", true);
    p.cb_doodeinde = check("cb_doodeinde", true);
    p.cb_restjes = check("cb_restjes", false);
    grid->addWidget(p.btnLogCheck, 0, 0);
    grid->addWidget(p.btn_rename, 1, 0);
    grid->addWidget(p.btnTrapTeHoog, 2, 0);
    grid->addWidget(p.cbDebugLog, 3, 0);
    grid->addWidget(p.cb_show2derun, 0, 1);
    grid->addWidget(p.cb_leegbrand, 1, 1);
    grid->addWidget(p.cb_zonetekort, 2, 1);
    grid->addWidget(p.cb_doodeinde, 3, 1);
    grid->addWidget(p.cb_restjes, 4, 1);
    return p;
}

} // namespace zob
