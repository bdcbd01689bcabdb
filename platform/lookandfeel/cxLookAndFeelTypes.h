#pragma once

#include <QPainter>

// The state a button is drawn in; the button control chooses it.
enum TcxButtonState { cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled };

// The drawing style a painter reports.
enum TcxLookAndFeelStyle { lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11, lfsSkin };

// Which part of a button is drawn; the program's buttons have only the button part.
enum TcxButtonPart { cxbpButton, cxbpDropDownLeftPart, cxbpDropDownRightPart };

// Painters draw on a QPainter whose units are device pixels, so that a frame of one pixel is
// one device pixel wide at every display scale.
using TcxCanvas = QPainter;
