/*
 * Paints a laid-out surface model onto a QPainter through the widget's own QStyle, so that the
 * drawn controls look like the toolkit's without any real widget being made. PaintSurface fills
 * the background, walks the model's paint order and hands the visible items that touch the exposed
 * area to one TItemPainter; the selection handles come last, so they lie over everything. For each
 * item the painter works out palette, font, rectangle and clip first, and then branches on the
 * item's look. The drawing helpers read that prepared state from the shared members, so they are
 * valid only while Paint runs.
 */
#include "host/window/SurfacePainter.h"

#include "platform/vcl/qt/QtColor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// QRect's right() and bottom() are the last pixels inside, so Left 10 with Width 100 ends at 109.
// drawRect with a one-pixel pen reaches one pixel further, which is why outlines below use
// adjusted(0, 0, -1, -1).
QRect ToQRect(const TSurfaceRect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

// A family that is not installed gives the fallback font, but the item's size and style flags are
// still applied to it.
QFont FontOf(const TSurfaceFont& font, const QFont& fallback) {
    const QString family = QString::fromStdString(font.Name);
    QFont result = QFontDatabase::hasFamily(family) ? QFont(family) : fallback;
    // The sign is dropped, so -13 and 13 both give 13 pixels. Zero leaves the font's size as it
    // is, because setPixelSize accepts only positive sizes.
    const int height = font.Height < 0 ? -font.Height : font.Height;
    if (height > 0)
        result.setPixelSize(height);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

// How one item is drawn: the widget's style and palette, the item's font, colours and state.
class TItemPainter {
public:
    TItemPainter(QPainter& painter, const QWidget& widget, const TSurfaceModel& model)
        : FPainter(painter), FWidget(widget), FStyle(*widget.style()), FModel(model) {}

    // Starts again from the widget's palette for each item, so that no colours carry over from the
    // item painted before.
    void Paint(const TSurfaceItem& item) {
        FPalette = FWidget.palette();
        // The looks read their background from different roles: forms and labels from Window,
        // buttons from Button, edits and lists from Base. The item's one colour therefore goes
        // into all three; an invalid colour leaves the widget's palette in place.
        if (item.OwnColor) {
            const QColor color = ToQColor(item.Color, FPalette);
            if (color.isValid()) {
                FPalette.setColor(QPalette::Window, color);
                FPalette.setColor(QPalette::Button, color);
                FPalette.setColor(QPalette::Base, color);
            }
        }
        // Resolved after the background, so the palette passed here already holds the item's own
        // colour.
        const QColor text = ToQColor(item.Font.Color, FPalette);
        if (text.isValid()) {
            FPalette.setColor(QPalette::WindowText, text);
            FPalette.setColor(QPalette::ButtonText, text);
            FPalette.setColor(QPalette::Text, text);
        }
        // The looks change pen, brush, font and clip freely and do not put them back; this save
        // and the restore below keep that from reaching the next item.
        FPainter.save();
        // Must precede PaintLook: Init and the looks measure text with the painter's current font.
        FPainter.setFont(FontOf(item.Font, FWidget.font()));
        FRect = ToQRect(item.Rect);
        // Replaces the clip rather than narrowing it, so ClipOf has to account for every parent
        // itself.
        FPainter.setClipRect(ClipOf(item));
        PaintLook(item);
        FPainter.restore();
    }

private:
    // Within its parents' client areas, as a control is clipped by its parents.
    QRect ClipOf(const TSurfaceItem& item) const {
        // An icon's name is drawn outside its square, so its clip is wider by 40 pixels on both
        // sides and taller by the label's height. Longer names are cut there.
        QRect clip =
            item.Look == TSurfaceLook::Icon ? FRect.adjusted(-40, 0, 40, TSurfaceModel::IconLabelHeight) : FRect;
        // Climbs by index until a negative parent marks the root, narrowing the clip at each step.
        // A parent chain that never reached a negative index would not end.
        for (int up = item.Parent; up >= 0; up = FModel.Item(up).Parent)
            clip &= ToQRect(FModel.Item(up).Client);
        return clip;
    }

    // Prepares any style option for the current item. initFrom has to run first, since it fills in
    // the widget's own rectangle, palette, metrics and state, which the lines after it replace.
    // Callers add their state flags after this call, because the state is reset here.
    template <class Option> void Init(Option& option, const TSurfaceItem& item) {
        option.initFrom(&FWidget);
        option.rect = FRect;
        option.palette = FPalette;
        option.fontMetrics = FPainter.fontMetrics();
        // Drops what the widget itself is in, such as focus or mouse-over, which would otherwise
        // show on every control drawn.
        option.state = QStyle::State_None;
        // A disabled item needs both the missing flag and the palette's disabled group, as styles
        // may consult either.
        if (item.Enabled)
            option.state |= QStyle::State_Enabled;
        else
            option.palette.setCurrentColorGroup(QPalette::Disabled);
    }

    // An ampersand is underlined as an accelerator only if the flags hold Qt::TextShowMnemonic.
    // Edits, combo boxes and lists leave it out, so their text shows an ampersand as it is.
    void Text(const QRect& rect, int flags, const QString& text, const TSurfaceItem& item,
              QPalette::ColorRole role = QPalette::WindowText) {
        FStyle.drawItemText(&FPainter, rect, flags, FPalette, item.Enabled, text, role);
    }

    static QString Caption(const TSurfaceItem& item) {
        // An ampersand marks the accelerator, which the style underlines.
        return QString::fromStdString(item.Caption);
    }

    // With the Window role nothing is filled unless the item has its own colour, so whatever was
    // painted beneath stays visible.
    void Fill(const TSurfaceItem& item, QPalette::ColorRole role) {
        if (item.OwnColor || role != QPalette::Window)
            FPainter.fillRect(FRect, FPalette.brush(role));
    }

    // Relies on the palette, rectangle, font and clip that Paint has set. There is no default
    // case: a look without a branch draws nothing.
    void PaintLook(const TSurfaceItem& item) {
        switch (item.Look) {
        case TSurfaceLook::Form:
            PaintForm(item);
            break;
        case TSurfaceLook::Frame:
        case TSurfaceLook::DataModule:
            // Only a data module without its own colour takes Base; in the other cases Window
            // already holds the item's colour, if it has one.
            FPainter.fillRect(FRect, FPalette.brush(item.Look == TSurfaceLook::DataModule && !item.OwnColor
                                                        ? QPalette::Base
                                                        : QPalette::Window));
            // Only a root shows the grid and a solid border; one nested in another item gets a
            // dashed border and no dots.
            if (item.Parent < 0)
                PaintGrid(ToQRect(item.Client));
            FPainter.setPen(QPen(FPalette.color(QPalette::Mid), 1, item.Parent < 0 ? Qt::SolidLine : Qt::DashLine));
            FPainter.drawRect(FRect.adjusted(0, 0, -1, -1));
            break;
        case TSurfaceLook::Label:
            Fill(item, QPalette::Window);
            Text(FRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, Caption(item), item);
            break;
        case TSurfaceLook::Edit:
        case TSurfaceLook::Memo:
            PaintEdit(item);
            break;
        case TSurfaceLook::Button: {
            QStyleOptionButton option;
            Init(option, item);
            option.state |= QStyle::State_Raised;
            option.text = Caption(item);
            FStyle.drawControl(QStyle::CE_PushButton, &option, &FPainter, &FWidget);
            break;
        }
        case TSurfaceLook::CheckBox:
        case TSurfaceLook::RadioButton: {
            Fill(item, QPalette::Window);
            QStyleOptionButton option;
            Init(option, item);
            option.state |= item.Checked ? QStyle::State_On : QStyle::State_Off;
            option.text = Caption(item);
            FStyle.drawControl(item.Look == TSurfaceLook::CheckBox ? QStyle::CE_CheckBox : QStyle::CE_RadioButton,
                               &option, &FPainter, &FWidget);
            break;
        }
        case TSurfaceLook::ComboBox: {
            QStyleOptionComboBox option;
            Init(option, item);
            option.editable = true;
            option.frame = true;
            option.currentText = Caption(item);
            // The caption wins; the selected line is used only when it is empty. With lines "A"
            // and "B", index 1 shows "B", while -1 or 2 leaves the field blank. The sign is tested
            // before the cast, which would turn -1 into a huge index.
            if (option.currentText.isEmpty() && item.ItemIndex >= 0 &&
                static_cast<std::size_t>(item.ItemIndex) < item.Lines.size())
                option.currentText = QString::fromStdString(item.Lines[static_cast<std::size_t>(item.ItemIndex)]);
            FStyle.drawComplexControl(QStyle::CC_ComboBox, &option, &FPainter, &FWidget);
            // drawComplexControl paints the frame and arrow but not the text, so the style is
            // asked where the edit field lies and the text is drawn there.
            const QRect field =
                FStyle.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &FWidget);
            Text(field.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, option.currentText, item,
                 QPalette::Text);
            break;
        }
        case TSurfaceLook::ListBox:
            PaintList(item);
            break;
        case TSurfaceLook::GroupBox: {
            Fill(item, QPalette::Window);
            // The frame in the style's outline colour, the caption over its top line.
            const QString caption = Caption(item);
            const int textHeight = FPainter.fontMetrics().height();
            FPainter.setPen(FPalette.color(QPalette::Window).darker(140));
            FPainter.setBrush(Qt::NoBrush);
            // The top line runs through the middle of the caption: with a text height of 16 it
            // starts 8 pixels down. The half-pixel shift puts the one-pixel line on pixel centres,
            // which keeps it sharp when antialiasing is on.
            FPainter.drawRoundedRect(QRectF(FRect.adjusted(0, textHeight / 2, -1, -1)).translated(0.5, 0.5), 2, 2);
            if (!caption.isEmpty()) {
                const int width = FPainter.fontMetrics().horizontalAdvance(caption) + 4;
                const QRect label(FRect.left() + 8, FRect.top(), width, textHeight);
                // Paints over the piece of frame behind the caption, so it must come after the
                // frame and before the text.
                FPainter.fillRect(label, FPalette.brush(QPalette::Window));
                Text(label, Qt::AlignCenter | Qt::TextShowMnemonic, caption, item);
            }
            break;
        }
        case TSurfaceLook::Panel: {
            Fill(item, QPalette::Window);
            QStyleOptionFrame option;
            Init(option, item);
            option.state |= QStyle::State_Raised;
            option.lineWidth = 1;
            option.frameShape = QFrame::Panel;
            // Without a bevel the panel is only its optional fill and its caption.
            if (item.Bevel > 0)
                FStyle.drawPrimitive(QStyle::PE_Frame, &option, &FPainter, &FWidget);
            Text(FRect, Qt::AlignCenter | Qt::TextShowMnemonic, Caption(item), item);
            break;
        }
        case TSurfaceLook::PageControl:
            PaintPages(item);
            break;
        case TSurfaceLook::TabSheet:
            FPainter.fillRect(FRect, FPalette.brush(QPalette::Window));
            break;
        case TSurfaceLook::Image:
            FPainter.setPen(QPen(FPalette.color(QPalette::Dark), 1, Qt::DashLine));
            FPainter.drawRect(FRect.adjusted(0, 0, -1, -1));
            break;
        case TSurfaceLook::Grid:
            PaintGridControl(item);
            break;
        case TSurfaceLook::Box:
            PaintBox(item);
            break;
        case TSurfaceLook::Icon:
            PaintIcon(item);
            break;
        }
    }

    // The order matters: the background covers the whole form, the title bar and outline go over
    // it, and the grid comes last, within the client area.
    void PaintForm(const TSurfaceItem& item) {
        QStyleOptionTitleBar title;
        Init(title, item);
        title.rect = QRect(FRect.left(), FRect.top(), FRect.width(), TSurfaceModel::TitleHeight);
        title.text = Caption(item);
        // The title bar is drawn as that of an active window, whether or not the widget showing
        // the surface has the focus.
        title.state |= QStyle::State_Active;
        title.titleBarState = Qt::WindowActive;
        title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        title.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton |
                            QStyle::SC_TitleBarCloseButton;
        FPainter.fillRect(FRect, FPalette.brush(QPalette::Window));
        FStyle.drawComplexControl(QStyle::CC_TitleBar, &title, &FPainter, &FWidget);
        FPainter.setPen(FPalette.color(QPalette::Dark));
        FPainter.drawRect(FRect.adjusted(0, 0, -1, -1));
        PaintGrid(ToQRect(item.Client));
    }

    // The designer's grid of dots, every eight pixels of the root's client area.
    void PaintGrid(const QRect& client) {
        // Limits the work to the clipped part, so no points are built where nothing could appear.
        const QRect area = client & FPainter.clipBoundingRect().toAlignedRect();
        QColor dot = FPalette.color(QPalette::WindowText);
        dot.setAlpha(90);
        FPainter.setPen(dot);
        // Rounds up to the next grid step counted from the client's edge, not from the clip's, so
        // the dots stay put whatever part is drawn. With client left 100 and area left 113, (13 +
        // 7) / 8 * 8 is 16, and the first dot is at 116.
        const int firstX = client.left() + (area.left() - client.left() + SurfaceGrid - 1) / SurfaceGrid * SurfaceGrid;
        const int firstY = client.top() + (area.top() - client.top() + SurfaceGrid - 1) / SurfaceGrid * SurfaceGrid;
        QList<QPoint> points;
        for (int y = firstY; y <= area.bottom(); y += SurfaceGrid)
            for (int x = firstX; x <= area.right(); x += SurfaceGrid)
                points.append(QPoint(x, y));
        FPainter.drawPoints(points.data(), static_cast<int>(points.size()));
    }

    void PaintEdit(const TSurfaceItem& item) {
        QStyleOptionFrame option;
        Init(option, item);
        // The line-edit panel draws its frame only for a line width above zero, so the style's
        // default width is passed on.
        option.lineWidth = FStyle.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &FWidget);
        option.state |= QStyle::State_Sunken;
        FStyle.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &FPainter, &FWidget);
        const QRect inner = FRect.adjusted(4, 2, -4, -2);
        if (item.Look == TSurfaceLook::Edit) {
            Text(inner, Qt::AlignLeft | Qt::AlignVCenter, Caption(item), item, QPalette::Text);
            return;
        }
        // A memo shows its lines rather than its caption. No wrap flag is given, so a line wider
        // than the box is cut by the clip.
        QStringList lines;
        for (const std::string& line : item.Lines)
            lines.append(QString::fromStdString(line));
        Text(inner, Qt::AlignLeft | Qt::AlignTop, lines.join(QLatin1Char('\n')), item, QPalette::Text);
    }

    void PaintList(const TSurfaceItem& item) {
        QStyleOptionFrame option;
        Init(option, item);
        option.lineWidth = 1;
        option.state |= QStyle::State_Sunken;
        FPainter.fillRect(FRect, FPalette.brush(QPalette::Base));
        FStyle.drawPrimitive(QStyle::PE_Frame, &option, &FPainter, &FWidget);
        const int height = FPainter.fontMetrics().height() + 1;
        int y = FRect.top() + 2;
        // Stops at the first row that would start at or below the bottom edge; a row only partly
        // inside is drawn and clipped. In a list 50 pixels high with 17-pixel rows, rows start at
        // 2, 19 and 36, and the next, at 53, is left out.
        for (std::size_t i = 0; i < item.Lines.size() && y < FRect.bottom(); ++i, y += height) {
            const QRect row(FRect.left() + 2, y, FRect.width() - 4, height);
            // An index of -1 matches no row, so nothing is highlighted.
            const bool selected = static_cast<int>(i) == item.ItemIndex;
            if (selected)
                FPainter.fillRect(row, FPalette.brush(QPalette::Highlight));
            Text(row.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(item.Lines[i]),
                 item, selected ? QPalette::HighlightedText : QPalette::Text);
        }
    }

    void PaintPages(const TSurfaceItem& item) {
        QStyleOptionTabWidgetFrame frame;
        Init(frame, item);
        // The page frame goes two pixels outside the client area, leaving the sheet's own
        // rectangle free of the border.
        frame.rect = ToQRect(item.Client).adjusted(-2, -2, 2, 2);
        frame.lineWidth = 1;
        FStyle.drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &FPainter, &FWidget);
        int x = FRect.left() + 2;
        // The index counts all children, including those that are not tab sheets, and ActivePage
        // is compared with that same index. With a sheet, a button and a sheet, ActivePage 2
        // selects the second tab.
        for (std::size_t i = 0; i < item.Children.size(); ++i) {
            const TSurfaceItem& sheet = FModel.Item(item.Children[i]);
            if (sheet.Look != TSurfaceLook::TabSheet)
                continue;
            const QString caption = Caption(sheet);
            const int width = FPainter.fontMetrics().horizontalAdvance(caption) + 16;
            QStyleOptionTab tab;
            // State and palette come from the page control, not from the sheet; only the caption
            // is the sheet's.
            Init(tab, item);
            tab.shape = QTabBar::RoundedNorth;
            const bool active = static_cast<int>(i) == item.ActivePage;
            // The active tab stands two pixels higher, 22 tall against 20, so that all tabs end on
            // the same line.
            tab.rect = QRect(x, FRect.top() + (active ? 0 : 2), width, 22 - (active ? 0 : 2));
            if (active)
                tab.state |= QStyle::State_Selected;
            tab.position = QStyleOptionTab::Middle;
            // Some styles draw a selected tab's shape on into the page; the page is drawn already.
            FPainter.save();
            // Intersecting keeps the parents' clip in force; replacing it would let a tab show
            // outside its parent.
            FPainter.setClipRect(tab.rect.adjusted(0, 0, 0, 1), Qt::IntersectClip);
            FStyle.drawControl(QStyle::CE_TabBarTabShape, &tab, &FPainter, nullptr);
            FPainter.restore();
            Text(tab.rect, Qt::AlignCenter | Qt::TextShowMnemonic, caption, item);
            x += width;
        }
    }

    // A grid with its fixed row and column, as a new one is drawn (five by five cells).
    void PaintGridControl(const TSurfaceItem& item) {
        FPainter.fillRect(FRect, FPalette.brush(QPalette::Base));
        constexpr int columnWidth = 64, rowHeight = 24;
        QStyleOptionHeader header;
        Init(header, item);
        // One header option serves all the fixed cells, with only its rectangle changed. The
        // sections carry no text.
        for (int x = FRect.left(); x < FRect.right(); x += columnWidth) {
            header.rect = QRect(x, FRect.top(), columnWidth, rowHeight);
            FStyle.drawControl(QStyle::CE_HeaderSection, &header, &FPainter, &FWidget);
        }
        for (int y = FRect.top() + rowHeight; y < FRect.bottom(); y += rowHeight) {
            // A TDBGrid gets a narrow 12-pixel column at the left instead of a full-width fixed
            // one.
            header.rect = QRect(FRect.left(), y, item.ClassName == "TDBGrid" ? 12 : columnWidth, rowHeight);
            FStyle.drawControl(QStyle::CE_HeaderSection, &header, &FPainter, &FWidget);
        }
        FPainter.setPen(FPalette.color(QPalette::Midlight));
        // Lines fall on the last pixel of a cell, the first at 63 pixels from the left. The
        // horizontal ones below start after the first data row, since the header row has its own
        // border.
        for (int x = FRect.left() + columnWidth; x < FRect.right(); x += columnWidth)
            FPainter.drawLine(x - 1, FRect.top() + rowHeight, x - 1, FRect.bottom());
        for (int y = FRect.top() + 2 * rowHeight; y < FRect.bottom(); y += rowHeight)
            FPainter.drawLine(FRect.left(), y - 1, FRect.right(), y - 1);
        FPainter.setPen(FPalette.color(QPalette::Dark));
        FPainter.drawRect(FRect.adjusted(0, 0, -1, -1));
    }

    void PaintBox(const TSurfaceItem& item) {
        Fill(item, QPalette::Window);
        FPainter.setPen(QPen(FPalette.color(QPalette::Dark), 1, Qt::DashLine));
        FPainter.drawRect(FRect.adjusted(0, 0, -1, -1));
        // The name and class use the widget's font and palette, so the item's own font and colours
        // do not affect this label.
        FPainter.setFont(FWidget.font());
        const QString text = QString::fromStdString(item.Name + ": " + item.ClassName);
        FPainter.setPen(FWidget.palette().color(QPalette::Dark));
        FPainter.drawText(FRect.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    // A component that is no control: a raised square with the capitals of its class, and
    // its name under it.
    void PaintIcon(const TSurfaceItem& item) {
        QStyleOptionButton option;
        // Does not go through Init: an icon takes the widget's palette and is drawn enabled,
        // whatever the item's colours and Enabled say.
        option.initFrom(&FWidget);
        option.rect = FRect;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        FStyle.drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &FPainter, &FWidget);
        QString capitals;
        const std::string& name = item.ClassName;
        // Skips a leading T unless it is the whole name, then takes up to three capitals:
        // "TDataSource" gives "DS", "TWebDavStorage" gives "WDS". A name without further capitals
        // leaves the square empty.
        for (std::size_t i = name.size() > 1 && name[0] == 'T' ? 1 : 0; i < name.size() && capitals.size() < 3; ++i)
            if (name[i] >= 'A' && name[i] <= 'Z')
                capitals.append(QLatin1Char(name[i]));
        QFont small = FWidget.font();
        small.setPixelSize(10);
        small.setBold(true);
        FPainter.setFont(small);
        FPainter.setPen(FWidget.palette().color(QPalette::ButtonText));
        FPainter.drawText(FRect, Qt::AlignCenter, capitals);
        FPainter.setFont(FWidget.font());
        // Centred under the square and partly outside the item's rectangle; ClipOf and the
        // exposure test in PaintSurface both allow for that, so a change of size here concerns
        // them too.
        const QRect label(FRect.center().x() - 60, FRect.bottom() + 1, 120, TSurfaceModel::IconLabelHeight);
        FPainter.setPen(FWidget.palette().color(QPalette::WindowText));
        FPainter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                          QString::fromStdString(item.Name));
    }

    // The painter, widget, style and model are borrowed and must outlive this object, which
    // PaintSurface keeps only for one call.
    QPainter& FPainter;
    const QWidget& FWidget;
    const QStyle& FStyle;
    const TSurfaceModel& FModel;
    // The palette and rectangle of the item being painted; Paint sets them anew each time.
    QPalette FPalette;
    QRect FRect;
};

} // namespace

// Each handle is centred on its point by moving it back half its side. With Left 10 and Width 100,
// the left handles start at 7 and the middle ones at 10 + 50 - 3 = 57.
std::vector<QRect> HandleRects(const TSurfaceRect& rect) {
    const int left = rect.Left - HandleSize / 2, right = rect.Right() - HandleSize / 2;
    const int top = rect.Top - HandleSize / 2, bottom = rect.Bottom() - HandleSize / 2;
    const int middleX = rect.Left + rect.Width / 2 - HandleSize / 2;
    const int middleY = rect.Top + rect.Height / 2 - HandleSize / 2;
    const auto at = [](int x, int y) { return QRect(x, y, HandleSize, HandleSize); };
    return {at(left, top),     at(middleX, top),    at(right, top),   at(right, middleY),
            at(right, bottom), at(middleX, bottom), at(left, bottom), at(left, middleY)};
}

void PaintSurface(QPainter& painter, const QWidget& widget, const TSurfaceModel& model,
                  const std::vector<int>& selection, const QRect& exposed) {
    painter.fillRect(exposed, widget.palette().brush(QPalette::Mid));
    TItemPainter items(painter, widget, model);
    for (int index : model.PaintOrder()) {
        const TSurfaceItem& item = model.Item(index);
        if (!item.Visible)
            continue;
        // Icon names reach beyond the item's rectangle, so the test area is widened to include
        // them. For an icon at 200 that is 28 wide, the name spans 153 to 272 and the area 140 to
        // 287. For other looks this only means an occasional needless repaint.
        const QRect area = QRect(item.Rect.Left - 60, item.Rect.Top, item.Rect.Width + 120,
                                 item.Rect.Height + TSurfaceModel::IconLabelHeight);
        if (area.intersects(exposed))
            items.Paint(item);
    }
    // Handles of one selected control are filled, of several outlined, as the environment's.
    const QColor handle = widget.palette().color(QPalette::Highlight);
    // Handles are drawn after all items and outside any item's clip, so a parent's edge does not
    // cut them. Hidden items and item 0 get none.
    for (int index : selection) {
        const TSurfaceItem& item = model.Item(index);
        if (!item.Visible || index == 0)
            continue;
        for (const QRect& rect : HandleRects(item.Rect)) {
            // The highlight colour is for a single selected item that can be moved and is not an
            // icon; the others get dark squares. The count is that of the whole selection, so item
            // 0 selected together with item 4 makes the handles of item 4 dark.
            if (selection.size() == 1 && item.Movable && item.Look != TSurfaceLook::Icon)
                painter.fillRect(rect, handle);
            else
                painter.fillRect(rect, widget.palette().brush(QPalette::Dark));
        }
    }
}
