/*
 * Describes the published properties of the grid classes and sets what a new grid starts with.
 * Where a Default is given for one of the grid's own fields, the same value stands in that field's
 * initializer, so the two have to change together. TabStop and ParentColor are inherited, so the
 * constructor matches their redeclared defaults with calls instead. The string grid adds no
 * properties and takes these from the draw grid.
 */
#include "platform/vcl/Grid.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

// The strings follow the enumerators of TGridOption in order, from goFixedVertLine at 0 to
// goFixedRowDefAlign at 18, so a new option has to take the same place in both lists. The set type
// below is built on this one. Options is declared without a known default, although its field
// starts with the five options of DefaultGridOptions. ColWidths and RowHeights start empty, which
// means that the module gives no sizes of its own.
BRELT_ENUM_TYPEINFO(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
                    "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing",
                    "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking", "goFixedColClick",
                    "goFixedRowClick", "goFixedHotTrack", "goFixedRowDefAlign")
BRELT_SET_TYPEINFO(TGridOptions, TGridOption)
BRELT_ENUM_TYPEINFO(TGridDrawingStyle, "gdsClassic", "gdsThemed", "gdsGradient")

BRELT_DEFINE_CLASS(TDrawGrid, TWinControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .Redeclare("ParentColor")
                       .Default(false)
                       .DataProperty("BorderStyle", &TDrawGrid::FBorderStyle, TypeInfoBorderStyle())
                       .Default(bsSingle)
                       .DataProperty("ColCount", &TDrawGrid::FColCount)
                       .Default(5)
                       .DataProperty("DefaultColAlignment", &TDrawGrid::FDefaultColAlignment)
                       .Default(taLeftJustify)
                       .DataProperty("DefaultColWidth", &TDrawGrid::FDefaultColWidth)
                       .Default(64)
                       .DataProperty("DefaultDrawing", &TDrawGrid::FDefaultDrawing)
                       .Default(true)
                       .DataProperty("DefaultRowHeight", &TDrawGrid::FDefaultRowHeight)
                       .Default(24)
                       .DataProperty("DrawingStyle", &TDrawGrid::FDrawingStyle)
                       .Default(gdsThemed)
                       .DataProperty("FixedColor", &TDrawGrid::FFixedColor, TypeInfoColor())
                       .Default(clBtnFace)
                       .DataProperty("FixedCols", &TDrawGrid::FFixedCols)
                       .Default(1)
                       .DataProperty("FixedRows", &TDrawGrid::FFixedRows)
                       .Default(1)
                       .DataProperty("GradientEndColor", &TDrawGrid::FGradientEndColor, TypeInfoColor())
                       .Default(clBtnFace)
                       .DataProperty("GradientStartColor", &TDrawGrid::FGradientStartColor, TypeInfoColor())
                       .Default(clWhite)
                       .DataProperty("GridLineWidth", &TDrawGrid::FGridLineWidth)
                       .Default(1)
                       // Its default grew with the environment's versions.
                       .DataProperty("Options", &TDrawGrid::FOptions)
                       .DefaultUnknown()
                       .DataProperty("RowCount", &TDrawGrid::FRowCount)
                       .Default(5)
                       .DataProperty("ScrollBars", &TDrawGrid::FScrollBars)
                       .Default(ssBoth)
                       .DataProperty("ColWidths", &TDrawGrid::FColWidths)
                       .Defined()
                       .DataProperty("RowHeights", &TDrawGrid::FRowHeights)
                       .Defined()
                       .Event("OnColumnMoved", &TDrawGrid::FEvents, "TMovedEvent")
                       .Event("OnDrawCell", &TDrawGrid::FEvents, "TDrawCellEvent")
                       .Event("OnFixedCellClick", &TDrawGrid::FEvents, "TFixedCellClickEvent")
                       .Event("OnGetEditMask", &TDrawGrid::FEvents, "TGetEditEvent")
                       .Event("OnGetEditText", &TDrawGrid::FEvents, "TGetEditEvent")
                       .Event("OnRowMoved", &TDrawGrid::FEvents, "TMovedEvent")
                       .Event("OnSelectCell", &TDrawGrid::FEvents, "TSelectCellEvent")
                       .Event("OnSetEditText", &TDrawGrid::FEvents, "TSetEditEvent")
                       .Event("OnTopLeftChanged", &TDrawGrid::FEvents)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TStringGrid, TDrawGrid, builder.Creatable().FullyModelled())

TDrawGrid::TDrawGrid(TComponent* owner) : TWinControl(owner) {
    // This and the next call repeat the defaults redeclared above; with only one side changed, a
    // new grid would no longer hold its declared defaults.
    SetTabStop(true);
    SetParentColor(false);
    // The starting size fits the default cells: 5 columns of 64 make 320 and 5 rows of 24 make
    // 120, with grid lines left out of the sum.
    SetBounds(0, 0, 320, 120);
}
