#pragma once

#include <cstdint>

// A window's style word: the high half is common to all windows, the low half belongs to the kind of control.
namespace Style {
constexpr uint32_t MaximizeBox = 0x00010000; // top-level windows
constexpr uint32_t TabStop = 0x00010000;     // child windows
constexpr uint32_t MinimizeBox = 0x00020000;
constexpr uint32_t ThickFrame = 0x00040000; // the user may resize the window
constexpr uint32_t SysMenu = 0x00080000;    // has a close box
constexpr uint32_t HScroll = 0x00100000;
constexpr uint32_t VScroll = 0x00200000;
constexpr uint32_t Border = 0x00800000;
constexpr uint32_t Caption = 0x00C00000; // a top-level window without it is borderless
constexpr uint32_t Disabled = 0x08000000;
constexpr uint32_t Visible = 0x10000000;
constexpr uint32_t Child = 0x40000000; // a child without a parent floats over the desktop and takes no activation
constexpr uint32_t Popup = 0x80000000;

constexpr uint32_t VisibleChild = Child | Visible;
constexpr uint32_t TabChild = VisibleChild | TabStop;
constexpr uint32_t Dialog = Popup | Visible | Caption | SysMenu;
constexpr uint32_t SizableDialog = Dialog | ThickFrame;
constexpr uint32_t MainWindow = Popup | Caption | SysMenu | ThickFrame | MinimizeBox | MaximizeBox;
} // namespace Style

namespace ExStyle {
constexpr uint32_t TopMost = 0x00000008;
constexpr uint32_t ToolWindow = 0x00000080;
constexpr uint32_t ClientEdge = 0x00000200; // sunken, two pixels
constexpr uint32_t StaticEdge = 0x00020000; // sunken, one pixel
constexpr uint32_t NoActivate = 0x08000000; // tips and drop-downs: unmanaged, on top, never active
} // namespace ExStyle

namespace StaticStyle {
constexpr uint32_t Left = 0x0;
constexpr uint32_t Center = 0x1;
constexpr uint32_t Right = 0x2;
constexpr uint32_t Icon = 0x3;
constexpr uint32_t LeftNoWrap = 0xC;
constexpr uint32_t EtchedLine = 0x10;
constexpr uint32_t EtchedFrame = 0x12;
constexpr uint32_t TypeMask = 0x1F;
constexpr uint32_t NoPrefix = 0x80;
constexpr uint32_t Notify = 0x100;  // takes the mouse and reports clicks; otherwise they go to what lies beneath
constexpr uint32_t VCenter = 0x200; // one line, centred vertically
constexpr uint32_t Sunken = 0x1000;
constexpr uint32_t EndEllipsis = 0x4000;
constexpr uint32_t PathEllipsis = 0x8000;
constexpr uint32_t WordEllipsis = 0xC000;
} // namespace StaticStyle

namespace ButtonStyle {
constexpr uint32_t Push = 0x0;
constexpr uint32_t Default = 0x1;
constexpr uint32_t CheckBox = 0x2; // the owner sets the check
constexpr uint32_t AutoCheckBox = 0x3;
constexpr uint32_t Auto3State = 0x6;
constexpr uint32_t OwnerDraw = 0xB;
constexpr uint32_t TypeMask = 0xF;
constexpr uint32_t Left = 0x100;
constexpr uint32_t Right = 0x200;
constexpr uint32_t Center = 0x300;
constexpr uint32_t Top = 0x400;
constexpr uint32_t Bottom = 0x800;
constexpr uint32_t VCenter = 0xC00;
constexpr uint32_t PushLike = 0x1000;
constexpr uint32_t MultiLine = 0x2000;
constexpr uint32_t Flat = 0x8000;
} // namespace ButtonStyle

namespace EditStyle {
constexpr uint32_t Left = 0x0;
constexpr uint32_t Center = 0x1;
constexpr uint32_t Right = 0x2;
constexpr uint32_t MultiLine = 0x4;
constexpr uint32_t Password = 0x20;
constexpr uint32_t AutoHScroll = 0x80; // a multi-line edit does not wrap
constexpr uint32_t NoHideSel = 0x100;
constexpr uint32_t ReadOnly = 0x800;
constexpr uint32_t WantReturn = 0x1000;
constexpr uint32_t Number = 0x2000;
} // namespace EditStyle

// What SetWindowPos leaves alone or does besides.
namespace PosFlag {
constexpr uint32_t NoSize = 0x1;
constexpr uint32_t NoMove = 0x2;
constexpr uint32_t Show = 0x40;
constexpr uint32_t Hide = 0x80;
} // namespace PosFlag

// Command ids that all dialogs share, and what a modal run returns for them.
enum DialogId { kIdNone = -1, kIdOk = 1, kIdCancel, kIdAbort, kIdRetry, kIdIgnore, kIdYes, kIdNo };

// The code that a control sends with its id to the parent's OnCommand.
namespace CommandCode {
constexpr int Clicked = 0; // also menus, accelerators and commands posted by the program
constexpr int SelChange = 1;
constexpr int DoubleClicked = 5;
constexpr int EditSetFocus = 0x100;
constexpr int EditKillFocus = 0x200;
constexpr int EditChange = 0x300;
constexpr int EditUpdate = 0x400; // comes just before EditChange
constexpr int TimeChange = 0x500;
} // namespace CommandCode
