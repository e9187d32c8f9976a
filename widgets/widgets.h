// The public routines of the dialog widgets: Motif dialogs built between
// WGINI and WGFIN, or the same questions asked on the terminal.
#pragma once

#include "control/types.h"

namespace vel {

// Dialog start, end and the layer's switches.
void WGINI(FStr clay, int& id);
void WGFIN();
void REAWGT();
void SENDOK();
void QQDLANG(int convention);

// Widget creators.
void WGBAS(int ip, FStr clay, int& id);
void WGLAB(int ip, FStr cstr, int& id);
void WGBUT(int ip, FStr clab, int ival, int& id);
void WGPBUT(int ip, FStr clab, int& id);
void WGCMD(int ip, FStr clab, FStr ccmd, int& id);
void WGOK(int ip, int& id);
void WGQUIT(int ip, int& id);
void WGTXT(int ip, FStr cstr, int& id);
void WGLTXT(int ip, FStr clab, FStr cstr, int nwth, int& id);
void WGFIL(int ip, FStr clab, FStr cfil, FStr cmask, int& id);
void WGSCL(int ip, FStr clab, real xmin, real xmax, real xval, int ndez, int& id);
void WGDRAW(int ip, int& id);
void WGPOP(int ip, FStr clab, int& id);
void WGAPP(int ip, FStr clab, int& id);
void MSGBOX(FStr cstr);
void WGSTXT(int ip, int nlin, int nmax, int& id);

// Lists, button boxes and item strings.
void WGLIS(int ip, FStr clis, int isel, int& id);
void WGDLIS(int ip, FStr clis, int isel, int& id);
void WGBOX(int ip, FStr clis, int isel, int& id);
void ITMSTR(FStr clis, int n, FBuf citem);
int ITMCNT(FStr clis);
void ITMCAT(FBuf clis, FStr cstr);

// Callbacks.
void SWGCB(int id, Routine routine, int* iray);
void SWGCBK(int id, Routine routine);
void SENDMB();

// Settings of the dialogs to come.
void SWGMOD(FStr cmode);
void SWGTIT(FStr ctitle);
void SWGCLR(real xr, real xg, real xb, FStr ckey);
void SWGPOP(FStr copt);
void SWGHLP(FStr chelp);
void SWGFNT(FStr cfont);
void SWGWTH(int nwth);
void SWGSPC(real xspc, real yspc);
void SWGPOS(int nx, int ny);
void SWGSIZ(int nw, int nh);
void SWGWIN(int nx, int ny, int nw, int nh);
void SWGOFF(int nx, int ny);
void SWGMRG(int ival, FStr ckey);
void SWGSTP(real xstp);
void SWGDRW(real xf);
void SWGTYP(FStr ctype, FStr cclass);
void SWGJUS(FStr cjus, FStr cclass);
void SWGOPT(FStr copt, FStr ckey);
void SWGMIX(FStr cchar, FStr ckey);

// Changes to the widgets of the running dialog.
void SWGATT(int id, FStr cval, FStr copt);
void SWGBUT(int id, int ival);
void SWGLIS(int id, int ival);
void SWGBOX(int id, int ival);
void SWGSCL(int id, real xval);
void SWGTXT(int id, FStr ctext);
void SWGFIL(int id, FStr cfile);
void SWGFOC(int id);

// Queries.
void GWGBUT(int id, int& ival);
void GWGLIS(int id, int& isel);
void GWGBOX(int id, int& isel);
void GWGSCL(int id, real& xval);
void GWGTXT(int id, FBuf ctext);
void GWGFIL(int id, FBuf cfile);
void GWGATT(int id, int& ival, FStr copt);
// The X window of a widget, -1 when it has none.
void GWGXID(int id, int& ixid);

// Stand-alone dialogs: one question each, outside WGINI ... WGFIN.
void DWGMSG(FStr cstr);
void DWGBUT(FStr cstr, int& ival);
void DWGFIL(FStr clab, FBuf cfil, FStr cmask);
void DWGLIS(FStr clab, FStr clis, int& isel);
void DWGTXT(FStr clab, FBuf ctxt);

// Cursor input in a draw widget, for the cursor routines of the window
// output. x and y are the caller's arrays; n the capacity (operation 4: the
// sub-mode); w in: the X window, out: the number of points (operations 2
// and 3), 0 (operation 1) or the code of the event that ended operation 4;
// op in: the operation (0 test, 1 one point, 2 points, 3 drag, 4 position
// and key), out: 1 when points were lost (operation 0: 1 when x[0] is not
// the window of a draw widget).
//
// Operation 4 sub-modes: 0 and 1 first move the pointer to (x[0], y[0]) in
// w; 1 then returns at once with w = 0; 3 returns the pointer position in
// x[0], y[0] and w = 0 without waiting; 0 and 2 give the draw widget the
// keyboard focus and wait for a button or key. End codes of operation 4:
// 5 button 1, 6 buttons 2 and 3, 13 Return, 27 Escape, 1..4 Left, Up,
// Right, Down, else the code of the one character the key gives.
void QQDCU1(int* x, int* y, int& n, int& w, int& op);

}  // namespace vel
