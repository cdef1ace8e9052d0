#pragma once
// Draws a laid-out surface (SurfaceModel.h) as the toolkit's style draws such controls: a form
// with its title bar and the designer's grid of dots, buttons, edits, check boxes, combo
// boxes, group boxes, tabs and the rest with their captions, fonts and colours; a control of a
// class the host does not draw as a framed box with its name and class; the components that
// are no controls as icons with their names under them; the selection's grab handles on top.
#include "host/window/SurfaceModel.h"

#include <QRect>

#include <vector>

class QPainter;
class QWidget;

// The designer's grid, in pixels.
constexpr int SurfaceGrid = 8;
// A grab handle's side.
constexpr int HandleSize = 6;

// The eight grab handles of a rectangle, clockwise from the top-left one: top-left, top,
// top-right, right, bottom-right, bottom, bottom-left, left.
std::vector<QRect> HandleRects(const TSurfaceRect& rect);

// widget gives the style, its palette and its font; exposed is the part to draw.
void PaintSurface(QPainter& painter, const QWidget& widget, const TSurfaceModel& model,
                  const std::vector<int>& selection, const QRect& exposed);
