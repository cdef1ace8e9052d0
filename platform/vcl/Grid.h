#pragma once
// Grids: cells in rows and columns, the first ones fixed (headers). A draw grid's cells are
// drawn by its events; a string grid holds a text in each, which no module writes. Column
// widths and row heights other than the default ones are written as lists (ColWidths).
#include "platform/classes/Set.h"
#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <vector>

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
    goFixedColClick,
    goFixedRowClick,
    goFixedHotTrack,
    goFixedRowDefAlign
};
using TGridOptions = TSet<TGridOption>;
enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
BRELT_DECLARE_TYPEINFO(TGridOption);
BRELT_DECLARE_TYPEINFO(TGridOptions);
BRELT_DECLARE_TYPEINFO(TGridDrawingStyle);

inline constexpr TGridOptions DefaultGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                                 goRangeSelect};

class TDrawGrid : public TWinControl {
    BRELT_CLASS(TDrawGrid)

    explicit TDrawGrid(TComponent* owner);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int FixedCols() const { return FFixedCols; }
    int FixedRows() const { return FFixedRows; }
    int DefaultColWidth() const { return FDefaultColWidth; }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    TGridOptions Options() const { return FOptions; }
    // The widths of the columns and heights of the rows the module gives, else empty.
    const std::vector<std::int64_t>& ColWidths() const { return FColWidths; }
    const std::vector<std::int64_t>& RowHeights() const { return FRowHeights; }

private:
    int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1, FDefaultColWidth = 64, FDefaultRowHeight = 24,
        FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace, FGradientStartColor = clWhite, FGradientEndColor = clBtnFace;
    TGridOptions FOptions = DefaultGridOptions;
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    TGridDrawingStyle FDrawingStyle = gdsThemed;
    TAlignment FDefaultColAlignment = taLeftJustify;
    bool FDefaultDrawing = true;
    std::vector<std::int64_t> FColWidths, FRowHeights;
};

class TStringGrid : public TDrawGrid {
    BRELT_CLASS(TStringGrid)

    explicit TStringGrid(TComponent* owner) : TDrawGrid(owner) {}
};
