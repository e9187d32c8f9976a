// The toolkit of the dialogs (Xt and Motif), reached through a table of entry
// points that is filled when the first dialog needs a display; see
// raster/x11_loader.h, whose Xlib table this one adds to. Include it after
// the Xt and Motif headers of a source file. The resource names are string
// literals (XTSTRINGDEFINES, XMSTRINGDEFINES), so no data of the toolkit is
// referenced but the widget classes below.
#pragma once

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <Xm/CascadeB.h>
#include <Xm/ComboBox.h>
#include <Xm/DialogS.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MainW.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include "raster/x11_loader.h"

#define VEL_XT_ROUTINES(F)                                                                                      \
  F(XtAddCallback) F(XtAddEventHandler) F(XtAppAddTimeOut) F(XtAppCreateShell) F(XtAppNextEvent)               \
  F(XtCreateApplicationContext) F(XtCreateManagedWidget) F(XtCreatePopupShell) F(XtCreateWidget)               \
  F(XtDestroyApplicationContext) F(XtDestroyWidget) F(XtDispatchEvent) F(XtDisplay) F(XtFree) F(XtIsManaged)   \
  F(XtIsRealized) F(XtIsSubclass) F(XtManageChild) F(XtOpenDisplay) F(XtParent) F(XtRealizeWidget)             \
  F(XtSetMappedWhenManaged) F(XtSetSensitive) F(XtToolkitInitialize) F(XtUnmanageChild) F(XtUnrealizeWidget)   \
  F(XtVaCreateManagedWidget) F(XtVaGetValues) F(XtVaSetValues) F(XtWindow)

#define VEL_XM_ROUTINES(F)                                                                                      \
  F(XmAddProtocolCallback) F(XmAddTabGroup) F(XmComboBoxUpdate) F(XmCreateFileSelectionBox)                     \
  F(XmCreateMainWindow) F(XmCreateMenuBar) F(XmCreateMessageBox) F(XmCreateMessageDialog)                       \
  F(XmCreatePulldownMenu) F(XmCreateRadioBox) F(XmCreateSelectionBox) F(XmFontListAppendEntry)                  \
  F(XmFontListEntryCreate) F(XmFontListEntryFree) F(XmFontListFree) F(XmInternAtom) F(XmListAddItems)           \
  F(XmListAddItemsUnselected) F(XmListDeleteAllItems) F(XmListDeleteItemsPos) F(XmListSelectPos)                \
  F(XmListSetBottomPos) F(XmMessageBoxGetChild) F(XmProcessTraversal) F(XmScaleSetValue)                        \
  F(XmSelectionBoxGetChild) F(XmStringCreate) F(XmStringCreateLtoR) F(XmStringExtent) F(XmStringFree)           \
  F(XmStringUnparse) F(XmTextFieldGetString) F(XmTextFieldSetInsertionPosition) F(XmTextFieldSetString)         \
  F(XmToggleButtonSetState)

// Widget classes: variables of the toolkit, whose values are copied.
#define VEL_XT_CLASSES(F) F(applicationShellWidgetClass)
#define VEL_XM_CLASSES(F)                                                                                       \
  F(xmCascadeButtonWidgetClass) F(xmComboBoxWidgetClass) F(xmDialogShellWidgetClass) F(xmDrawingAreaWidgetClass) \
  F(xmFileSelectionBoxWidgetClass) F(xmFormWidgetClass) F(xmFrameWidgetClass) F(xmLabelWidgetClass)             \
  F(xmListWidgetClass) F(xmPushButtonWidgetClass) F(xmScaleWidgetClass) F(xmScrollBarWidgetClass)               \
  F(xmScrolledWindowWidgetClass) F(xmTextFieldWidgetClass) F(xmToggleButtonWidgetClass)

namespace vel {

#define VEL_X_ENTRY(name) inline decltype(&::name) name = nullptr;
VEL_XT_ROUTINES(VEL_X_ENTRY)
VEL_XM_ROUTINES(VEL_X_ENTRY)
#undef VEL_X_ENTRY
#define VEL_X_CLASS(name) inline WidgetClass name = nullptr;
VEL_XT_CLASSES(VEL_X_CLASS)
VEL_XM_CLASSES(VEL_X_CLASS)
#undef VEL_X_CLASS

// Loads Xlib, Xt and Motif (libXt.so.6, libXm.so.4) and fills the tables,
// once per process. False when a library or one of its names cannot be had:
// the dialogs then go on as when no display can be opened. Each library's
// table is filled only when all of its names were found, so after a failure
// one table may be filled and another empty; every caller goes through this
// function, whose answer stays false for the process.
bool loadMotif();

}  // namespace vel
