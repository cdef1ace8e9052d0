#pragma once
// What the design surface shows of a module, laid out, with no toolkit: the root (a form or a
// frame with its client area, or a data module's area), each control at its bounds in its
// parent's client area with Align applied as the environment applies it, and every other
// component as an icon at its Left and Top. Each item says how it looks (a button, a group
// box, a framed box for a class the host does not know) and what it shows (its caption or
// text, lines, the checked state, the active page), read from the component where its class
// publishes the value and from the module's text where it does not (a stand-in's).
//
//   TSurfaceModel model;
//   model.Build(document);                 // again after every change
//   for (const TSurfaceItem& item : model.Items()) item.Rect; item.Look; item.Caption;
//   model.ItemAt(x, y);                    // the topmost item there, -1 for none
#include "host/document/ModuleDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TSurfaceRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Contains(int x, int y) const { return x >= Left && x < Right() && y >= Top && y < Bottom(); }
    bool operator==(const TSurfaceRect&) const = default;
};

enum class TSurfaceLook {
    Form,
    Frame,
    DataModule,
    Label,
    Edit,
    Memo,
    Button,
    CheckBox,
    RadioButton,
    ComboBox,
    ListBox,
    GroupBox,
    Panel,
    PageControl,
    TabSheet,
    Image,
    Grid,
    Box,  // a control of a class the host does not draw: a framed box with its name and class
    Icon, // a component that is no control
};

enum class TSurfaceAlign { None, Top, Bottom, Left, Right, Client, Custom };

// The font an item's text is drawn in: a control's own, or its parent's while ParentFont holds.
struct TSurfaceFont {
    std::string Name = "Tahoma";
    int Height = -11; // pixels, negative as descriptions write it
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::int32_t Color = -16777208; // clWindowText
};

struct TSurfaceItem {
    TComponent* Component = nullptr;
    std::string Name;
    std::string ClassName; // as the module writes it
    TSurfaceLook Look = TSurfaceLook::Box;
    int Parent = -1; // the item whose client area holds it; -1 for the root and icons
    std::vector<int> Children;
    // Left, Top, Width, Height as the module stores them (Left and Top of an icon).
    TSurfaceRect Bounds;
    // Where it is drawn, laid out, in the surface's coordinates; and its client area there.
    TSurfaceRect Rect;
    TSurfaceRect Client;
    TSurfaceAlign Align = TSurfaceAlign::None;
    bool Visible = true; // shown: its own Visible, and its page's being the active one
    bool Enabled = true;
    bool Movable = true;            // false for the root, a page and what Align places
    std::string Caption;            // a caption, or an edit's text
    std::vector<std::string> Lines; // a memo's lines, a list's or a combo box's items
    bool Checked = false;
    int ItemIndex = -1;
    int Bevel = 0;          // of a panel: the width of its bevels, inside which its client area lies
    int ActivePage = -1;    // of a page control: the index of its shown sheet among Children
    std::int32_t Color = 0; // a TColor
    bool OwnColor = false;  // Color set for it, not its look's usual one
    TSurfaceFont Font;
};

class TSurfaceModel {
public:
    // The margin around the root, and the height of a form's title bar above its client area.
    static constexpr int Margin = 8;
    static constexpr int TitleHeight = 24;
    static constexpr int IconSize = 28;
    static constexpr int IconLabelHeight = 16;

    // Reads the module's components and lays them out anew.
    void Build(const TModuleDocument& document);

    const std::vector<TSurfaceItem>& Items() const { return FItems; }
    const TSurfaceItem& Item(int index) const { return FItems[static_cast<std::size_t>(index)]; }
    // The item of the component, or -1.
    int IndexOf(const TComponent* component) const;
    // The topmost visible item at that point: icons over controls, children over parents.
    int ItemAt(int x, int y) const;
    // The size the whole surface takes.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The visible items from the bottom up, as they are drawn.
    const std::vector<int>& PaintOrder() const { return FPaintOrder; }

private:
    void Layout(int item);
    void Arrange(int item);

    std::vector<TSurfaceItem> FItems; // the root first
    std::unordered_map<const TComponent*, int> FIndex;
    std::vector<int> FPaintOrder; // items from the bottom up
    int FWidth = 0;
    int FHeight = 0;
};

// A look by the class name (TButton, TDBEdit, TcxGrid: Box).
TSurfaceLook SurfaceLookOfClass(std::string_view className);
