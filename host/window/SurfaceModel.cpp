/*
 * Turns a loaded module into a flat list of items with rectangles, ready to be drawn and
 * hit-tested. Build first gathers the text objects that stand for each component, then makes the
 * items in load order, reading values through TValues. Once all items exist it picks the active
 * pages, sizes the root and calls Layout, which goes down the tree, has Arrange place the children
 * and records the paint order that ItemAt walks backwards. Items refer to each other by index into
 * FItems, since the vector moves its elements as it grows.
 */
#include "host/window/SurfaceModel.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StandIn.h"
#include "platform/vcl/Color.h"
#include "platform/vcl/Control.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct TLookName {
    const char* ClassName;
    TSurfaceLook Look;
};

// The environment's common controls, and their data-aware and labelled kin, by how they look.
constexpr std::array LookNames{
    TLookName{"TForm", TSurfaceLook::Form},
    TLookName{"TFrame", TSurfaceLook::Frame},
    TLookName{"TDataModule", TSurfaceLook::DataModule},
    TLookName{"TLabel", TSurfaceLook::Label},
    TLookName{"TDBText", TSurfaceLook::Label},
    TLookName{"TStaticText", TSurfaceLook::Label},
    TLookName{"TEdit", TSurfaceLook::Edit},
    TLookName{"TDBEdit", TSurfaceLook::Edit},
    TLookName{"TMaskEdit", TSurfaceLook::Edit},
    TLookName{"TLabeledEdit", TSurfaceLook::Edit},
    TLookName{"TSpinEdit", TSurfaceLook::Edit},
    TLookName{"TButtonedEdit", TSurfaceLook::Edit},
    TLookName{"TMemo", TSurfaceLook::Memo},
    TLookName{"TDBMemo", TSurfaceLook::Memo},
    TLookName{"TRichEdit", TSurfaceLook::Memo},
    TLookName{"TDBRichEdit", TSurfaceLook::Memo},
    TLookName{"TButton", TSurfaceLook::Button},
    TLookName{"TBitBtn", TSurfaceLook::Button},
    TLookName{"TSpeedButton", TSurfaceLook::Button},
    TLookName{"TCheckBox", TSurfaceLook::CheckBox},
    TLookName{"TDBCheckBox", TSurfaceLook::CheckBox},
    TLookName{"TRadioButton", TSurfaceLook::RadioButton},
    TLookName{"TComboBox", TSurfaceLook::ComboBox},
    TLookName{"TDBComboBox", TSurfaceLook::ComboBox},
    TLookName{"TDBLookupComboBox", TSurfaceLook::ComboBox},
    TLookName{"TListBox", TSurfaceLook::ListBox},
    TLookName{"TDBListBox", TSurfaceLook::ListBox},
    TLookName{"TDBLookupListBox", TSurfaceLook::ListBox},
    TLookName{"TCheckListBox", TSurfaceLook::ListBox},
    TLookName{"TGroupBox", TSurfaceLook::GroupBox},
    TLookName{"TRadioGroup", TSurfaceLook::GroupBox},
    TLookName{"TDBRadioGroup", TSurfaceLook::GroupBox},
    TLookName{"TPanel", TSurfaceLook::Panel},
    TLookName{"TFlowPanel", TSurfaceLook::Panel},
    TLookName{"TGridPanel", TSurfaceLook::Panel},
    TLookName{"TPageControl", TSurfaceLook::PageControl},
    TLookName{"TTabSheet", TSurfaceLook::TabSheet},
    TLookName{"TImage", TSurfaceLook::Image},
    TLookName{"TDBImage", TSurfaceLook::Image},
    TLookName{"TStringGrid", TSurfaceLook::Grid},
    TLookName{"TDrawGrid", TSurfaceLook::Grid},
    TLookName{"TDBGrid", TSurfaceLook::Grid},
};

// The value of a published property by its dotted name (Font.Height, Items.Strings), walking
// into the persistents it passes; none where the class does not publish it.
std::optional<TValue> PublishedValue(TObject& object, std::string_view path) {
    // Each pass resolves one name of the path: for Font.Height the first finds Font and steps into
    // its object, the second finds Height there and returns it. A part in the middle that is no
    // object, or a null one, ends the walk with none.
    TObject* at = &object;
    while (true) {
        const std::size_t dot = path.find('.');
        const TPropInfo* prop = at->ClassType()->FindProperty(path.substr(0, dot));
        if (prop == nullptr || !prop->Get)
            return std::nullopt;
        TValue value = prop->Get(*at);
        if (dot == std::string_view::npos)
            return value;
        TObject* const* inner = std::get_if<TObject*>(&value);
        if (inner == nullptr || *inner == nullptr)
            return std::nullopt;
        at = *inner;
        path.remove_prefix(dot + 1);
    }
}

// One component's values: its published ones, else those its objects write: its own in the
// module's text, then those of the frame's or the ancestor's module that made it, the nearest
// first (all of a stand-in's values are written ones).
class TValues {
public:
    // The list of objects is held by pointer and may be null for a component that no text object
    // stands for; it has to outlive this reader.
    TValues(TComponent* component, bool known, const std::vector<const TFormObject*>* objects)
        : FComponent(component), FKnown(known), FObjects(objects) {}

    // The first match wins, so the order of the list is the order of precedence: a value in the
    // module's own text hides the one its ancestor writes.
    const TFormValue* Written(std::string_view name) const {
        if (FObjects != nullptr)
            for (const TFormObject* object : *FObjects)
                for (const TFormProperty& property : object->Properties)
                    if (SameText(property.Name, name))
                        return &property.Value;
        return nullptr;
    }
    std::optional<TValue> Published(std::string_view name) const {
        if (!FKnown || FComponent == nullptr)
            return std::nullopt;
        return PublishedValue(*FComponent, name);
    }
    std::optional<std::int64_t> Integer(std::string_view name) const {
        if (const std::optional<TValue> value = Published(name))
            if (const auto* number = std::get_if<std::int64_t>(&*value))
                return *number;
        if (const TFormValue* written = Written(name); written != nullptr && written->Kind == TFormValueKind::Integer)
            return written->Integer();
        return std::nullopt;
    }
    // The limit keeps later sums of positions and sizes well inside int: a written 3000000000
    // comes out as 1000000.
    int Int(std::string_view name, int otherwise) const {
        const std::optional<std::int64_t> value = Integer(name);
        return value ? static_cast<int>(std::clamp<std::int64_t>(*value, -1000000, 1000000)) : otherwise;
    }
    // A published Boolean arrives as a number, a written one as an identifier. An identifier other
    // than True counts as false; the default is for a value that is absent or of another kind.
    bool Bool(std::string_view name, bool otherwise) const {
        if (const std::optional<TValue> value = Published(name))
            if (const auto* number = std::get_if<std::int64_t>(&*value))
                return *number != 0;
        if (const TFormValue* written = Written(name);
            written != nullptr && written->Kind == TFormValueKind::Identifier)
            return SameText(written->Text(), "True");
        return otherwise;
    }
    // A string, or an enumeration's or an identifier's name.
    std::optional<std::string> Text(std::string_view name) const {
        // A published value is tried as a string, then as an enumeration's ordinal, which is
        // turned into its name, then as a reference to a component, which gives that component's
        // name. An ordinal outside the list of names, a plain number or a null reference falls
        // through to the written text.
        if (FKnown && FComponent != nullptr) {
            const TPropInfo* prop = FindPublished(name);
            if (const std::optional<TValue> value = Published(name)) {
                if (const auto* text = std::get_if<std::string>(&*value))
                    return *text;
                const auto* number = std::get_if<std::int64_t>(&*value);
                if (number != nullptr && prop != nullptr && prop->PropType != nullptr &&
                    prop->PropType->Kind == TTypeKind::tkEnumeration && *number >= 0 &&
                    static_cast<std::size_t>(*number) < prop->PropType->EnumNames.size())
                    return prop->PropType->EnumNames[static_cast<std::size_t>(*number)];
                if (const auto* object = std::get_if<TObject*>(&*value))
                    if (const auto* component = dynamic_cast<const TComponent*>(*object))
                        return component->Name();
            }
        }
        if (const TFormValue* written = Written(name))
            if (written->Kind == TFormValueKind::String || written->Kind == TFormValueKind::Identifier)
                return std::string(written->Text());
        return std::nullopt;
    }
    std::vector<std::string> Lines(std::string_view name) const {
        // String lists are read under the name of their Strings property: Items becomes
        // Items.Strings, both as a published path and as a written name.
        const std::string path = std::string(name) + ".Strings";
        if (const std::optional<TValue> value = Published(path))
            if (const auto* lines = std::get_if<std::vector<std::string>>(&*value))
                return *lines;
        std::vector<std::string> lines;
        if (const TFormValue* written = Written(path))
            for (const TFormValue& item : written->Items())
                lines.emplace_back(item.Text());
        return lines;
    }
    // A colour may be written as a number or as a name such as clBtnFace. Integer covers the
    // first; a name that TypeInfoColor cannot turn into a number gives none.
    std::optional<std::int32_t> Color(std::string_view name) const {
        if (const std::optional<std::int64_t> number = Integer(name))
            return static_cast<std::int32_t>(*number);
        if (const TFormValue* written = Written(name);
            written != nullptr && written->Kind == TFormValueKind::Identifier) {
            std::int64_t value = 0;
            if (TypeInfoColor()->IdentToInt(written->Text(), value))
                return static_cast<std::int32_t>(value);
        }
        return std::nullopt;
    }
    bool Writes(std::string_view name) const { return Written(name) != nullptr; }
    // True as soon as one object writes a sub-property of Font; the size test asks for something
    // after the five characters of the prefix.
    bool WritesFont() const {
        if (FObjects != nullptr)
            for (const TFormObject* object : *FObjects)
                for (const TFormProperty& property : object->Properties)
                    if (property.Name.size() > 5 && SameText(property.Name.substr(0, 5), "Font."))
                        return true;
        return false;
    }

private:
    // Text needs the property's type to name an enumeration's value, which PublishedValue does not
    // return. The path is split at its last dot: for Font.Charset the value of Font gives the
    // object, and Charset is looked up in that object's class.
    const TPropInfo* FindPublished(std::string_view path) const {
        const std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos)
            return FComponent->ClassType()->FindProperty(path);
        const std::optional<TValue> owner = PublishedValue(*FComponent, path.substr(0, dot));
        const auto* object = owner ? std::get_if<TObject*>(&*owner) : nullptr;
        return object != nullptr && *object != nullptr ? (*object)->ClassType()->FindProperty(path.substr(dot + 1))
                                                       : nullptr;
    }

    TComponent* FComponent;
    bool FKnown;
    const std::vector<const TFormObject*>* FObjects;
};

// A missing or unknown name counts as None, so that Arrange leaves the control at its own bounds.
TSurfaceAlign AlignOf(const std::optional<std::string>& name) {
    if (!name)
        return TSurfaceAlign::None;
    if (SameText(*name, "alTop"))
        return TSurfaceAlign::Top;
    if (SameText(*name, "alBottom"))
        return TSurfaceAlign::Bottom;
    if (SameText(*name, "alLeft"))
        return TSurfaceAlign::Left;
    if (SameText(*name, "alRight"))
        return TSurfaceAlign::Right;
    if (SameText(*name, "alClient"))
        return TSurfaceAlign::Client;
    if (SameText(*name, "alCustom"))
        return TSurfaceAlign::Custom;
    return TSurfaceAlign::None;
}

// The look of a loaded component: of the first class of its chain that the table names, for a
// known one (a user's TOrdersForm draws as a TForm); of the class its stand-in keeps otherwise.
TSurfaceLook LookOf(const TComponent& component, std::string_view writtenClass, bool known) {
    if (!known)
        return SurfaceLookOfClass(writtenClass);
    for (TClass c = component.ClassType(); c != nullptr; c = c->Parent) {
        // Box is the answer for a class the table lacks, so here it means that the search goes on
        // with the parent class.
        const TSurfaceLook look = SurfaceLookOfClass(c->ClassName);
        if (look != TSurfaceLook::Box)
            return look;
    }
    return TSurfaceLook::Box;
}

// Whether the look holds controls that the surface places in it.
bool Contains(TSurfaceLook look) {
    // Build moves a control up past the looks that answer false, to the nearest one that answers
    // true. DataModule is not listed because what stands in it becomes an icon. Box is, so the
    // children of an unrecognised control still show.
    switch (look) {
    case TSurfaceLook::Form:
    case TSurfaceLook::Frame:
    case TSurfaceLook::GroupBox:
    case TSurfaceLook::Panel:
    case TSurfaceLook::PageControl:
    case TSurfaceLook::TabSheet:
    case TSurfaceLook::Box:
        return true;
    default:
        return false;
    }
}

// The looks whose background is their parent's unless their Color is set.
bool TakesParentColor(TSurfaceLook look) {
    switch (look) {
    case TSurfaceLook::Label:
    case TSurfaceLook::CheckBox:
    case TSurfaceLook::RadioButton:
    case TSurfaceLook::GroupBox:
    case TSurfaceLook::Panel:
    case TSurfaceLook::Frame:
    case TSurfaceLook::TabSheet:
    case TSurfaceLook::Box:
        return true;
    default:
        return false;
    }
}

// Which objects of the module's text, and of the modules of its ancestors and placed frames,
// stand for each component: an object's name is looked up in the scope of the nearest object
// above it that owns its children's names (a placed frame), else in the root's, as the loader
// named them. The module's own objects come first, then the nearest ancestor's or frame's.
struct TObjectPlaces {
    std::unordered_map<const TComponent*, std::vector<const TFormObject*>> Objects;
    std::unordered_map<const TComponent*, const TComponent*> Enclosing; // as the text nests them

    // The stack above holds the components from the root of this text down to the object's parent.
    // It is pushed before the children and popped after them, so that it is unchanged for the next
    // sibling.
    void Add(const TModuleDocument& document, const TFormObject& object, const TComponent* component,
             std::vector<const TComponent*>& above) {
        std::vector<const TFormObject*>& list = Objects[component];
        // An object already listed for this component has had its children walked, so they are not
        // walked twice. The return comes before the push, which keeps the stack balanced.
        if (std::find(list.begin(), list.end(), &object) != list.end())
            return;
        list.push_back(&object);
        // emplace keeps an entry that is already there, so the nesting of the text added first
        // stands, which is the module's own.
        if (!above.empty())
            Enclosing.emplace(component, above.back());
        above.push_back(component);
        for (const TFormObject& child : object.Children) {
            const std::string name(child.Name);
            TComponent* found = nullptr;
            // The innermost scope is asked first: inside a placed Frame1, an object Button1 finds
            // the frame's Button1 before a Button1 of the form.
            for (auto it = above.rbegin(); it != above.rend() && found == nullptr; ++it)
                found = (*it)->FindComponent(name);
            if (found == nullptr && !name.empty())
                found = document.FindComponent(name);
            // An object without a component is left out together with everything nested in it.
            if (found != nullptr)
                Add(document, child, found, above);
        }
        above.pop_back();
    }
    // The objects of other module files for component, the root of each standing for it.
    void AddFiles(const TModuleDocument& document, const std::vector<std::string>& files, const TComponent* component) {
        // Files are added from the last to the first, and Written takes the first match, so a
        // value in the last file hides the same one in the files before it.
        for (auto file = files.rbegin(); file != files.rend(); ++file)
            if (const TFormTree* tree = document.SourceTree(*file)) {
                // Each file starts with an empty stack: its root object stands for the given
                // component whatever its name, and sets no enclosing component for it.
                std::vector<const TComponent*> above;
                Add(document, tree->Root(), component, above);
            }
    }
};

// The frame at the left, right and bottom of a form; the title takes its place at the top.
constexpr int FormBorder = 4;

} // namespace

TSurfaceLook SurfaceLookOfClass(std::string_view className) {
    for (const TLookName& entry : LookNames)
        if (SameText(className, entry.ClassName))
            return entry.Look;
    return TSurfaceLook::Box;
}

void TSurfaceModel::Build(const TModuleDocument& document) {
    FItems.clear();
    FIndex.clear();
    FPaintOrder.clear();
    TObjectPlaces places;
    std::vector<const TComponent*> above;
    // These calls have to stay in this order, since it decides which text a value is read from:
    // the module's own, then the ancestors', then the frames'.
    places.Add(document, document.Editor().Tree(), &document.Root(), above);
    places.AddFiles(document, document.AncestorFiles(), &document.Root());
    for (const TLoadedObject& loaded : document.Objects())
        if (loaded.Component != nullptr)
            places.AddFiles(document, document.FrameFilesOf(loaded.Component), loaded.Component);

    // Every component the load made, the root first, in the order it made them.
    const TComponent* root = &document.Root();
    std::vector<int> icons;
    std::vector<std::pair<int, std::optional<std::string>>> activePages;
    for (const TLoadedObject& loaded : document.Objects()) {
        TComponent* component = loaded.Component;
        // A component listed twice keeps its first item; a second would leave FIndex pointing at
        // one of two.
        if (component == nullptr || FIndex.contains(component))
            continue;
        const auto placed = places.Objects.find(component);
        const TValues values(component, loaded.Known, placed != places.Objects.end() ? &placed->second : nullptr);
        TSurfaceItem item;
        item.Component = component;
        item.Name = component->Name();
        item.ClassName = component == root ? document.RootClassName() : std::string(loaded.ClassName());
        // A placed frame is of the frame module's class, which designs as a frame.
        item.Look = loaded.Kind == TFormObjectKind::Inline ? TSurfaceLook::Frame
                                                           : LookOf(*component, item.ClassName, loaded.Known);
        // Whatever class the root has, it ends as Frame, Form or DataModule, the looks that the
        // sizing further down tells apart.
        if (component == root && item.Look != TSurfaceLook::Frame && item.Look != TSurfaceLook::Form)
            item.Look =
                dynamic_cast<const TControl*>(component) != nullptr ? TSurfaceLook::Form : TSurfaceLook::DataModule;

        // The item that holds it: the nearest control above it, as the text nests them or, for
        // what an ancestor or a frame made, as the load parented it.
        const TComponent* enclosing = nullptr;
        if (const auto it = places.Enclosing.find(component); it != places.Enclosing.end())
            enclosing = it->second;
        else if (component != root)
            enclosing =
                component->GetParentComponent() != nullptr ? component->GetParentComponent() : component->Owner();
        // This gives -1 for a holder that got no item, and also for one not yet reached, so a
        // holder has to come earlier in the load order than what it holds.
        const int enclosingItem = IndexOf(enclosing);

        const bool control =
            dynamic_cast<const TControl*>(component) != nullptr &&
            (loaded.Known || item.Look != TSurfaceLook::Box || values.Writes("Width") || values.Writes("Height"));
        if (component != root && (!control || enclosingItem < 0 ||
                                  FItems[static_cast<std::size_t>(enclosingItem)].Look == TSurfaceLook::DataModule)) {
            // A component that is no control shows as an icon where the root's designer put it;
            // one held by another (a dataset's field, a frame's timer) shows not at all.
            if (enclosing != root)
                continue;
            item.Look = TSurfaceLook::Icon;
            item.Movable = true;
            item.Bounds = {values.Int("Left", 0), values.Int("Top", 0), IconSize, IconSize};
            // Taken before the push: the present size is the index the item is about to get.
            FIndex.emplace(component, static_cast<int>(FItems.size()));
            icons.push_back(static_cast<int>(FItems.size()));
            FItems.push_back(std::move(item));
            continue;
        }

        item.Parent = component == root ? -1 : enclosingItem;
        // A control nested in one that cannot hold it on the surface goes to the nearest holder
        // further up: the child of an edit in a panel becomes a child of the panel.
        while (item.Parent >= 0 && !Contains(FItems[static_cast<std::size_t>(item.Parent)].Look))
            item.Parent = FItems[static_cast<std::size_t>(item.Parent)].Parent;
        item.Bounds = {values.Int("Left", 0), values.Int("Top", 0), values.Int("Width", 0), values.Int("Height", 0)};
        if (component == root && item.Look == TSurfaceLook::Form) {
            // For a form the bounds stand for the client area. Where ClientWidth is absent it is
            // worked out from the outer size: a Width of 400 loses 4 at each side and gives 392.
            item.Bounds.Width = values.Int("ClientWidth", item.Bounds.Width - 2 * FormBorder);
            item.Bounds.Height = values.Int("ClientHeight", item.Bounds.Height - TitleHeight - FormBorder);
        } else if (component == root && item.Look == TSurfaceLook::DataModule) {
            item.Bounds.Width = values.Int("ClientWidth", item.Bounds.Width);
            item.Bounds.Height = values.Int("ClientHeight", item.Bounds.Height);
        }
        item.Align = AlignOf(values.Text("Align"));
        item.Enabled = values.Bool("Enabled", true);
        // What a placed frame holds is the frame module's to move, as the environment keeps it.
        item.Movable = component != root && component->Owner() == root && item.Look != TSurfaceLook::TabSheet;
        // Caption goes before Text, and an empty Caption still counts as found, so Text is then
        // not read.
        if (const std::optional<std::string> caption = values.Text("Caption"))
            item.Caption = *caption;
        else if (const std::optional<std::string> text = values.Text("Text"))
            item.Caption = *text;
        item.Lines = values.Lines(item.Look == TSurfaceLook::Memo ? "Lines" : "Items");
        item.Checked = values.Bool("Checked", false);
        if (item.Look == TSurfaceLook::Panel) {
            const auto bevel = [&values](const char* name, const char* otherwise) {
                return SameText(values.Text(name).value_or(otherwise), "bvNone") ? 0 : 1;
            };
            // The space the frame takes on each side, which Layout cuts off the client area. A
            // panel with nothing set gets 1 + 0 + 0 = 1; with an inner bevel too and a BorderWidth
            // of 3 it gets 1 + 1 + 3 = 5.
            item.Bevel = bevel("BevelOuter", "bvRaised") + bevel("BevelInner", "bvNone") + values.Int("BorderWidth", 0);
        }
        item.ItemIndex = values.Int("ItemIndex", -1);

        // The font and colour of its parent unless it has its own.
        const TSurfaceItem* parent = item.Parent >= 0 ? &FItems[static_cast<std::size_t>(item.Parent)] : nullptr;
        // The parent's item is complete by now, so its font already includes what it took from its
        // own parent. The pointer into FItems holds until the push at the end of this pass.
        if (parent != nullptr)
            item.Font = parent->Font;
        const auto* asControl = loaded.Known ? dynamic_cast<const TControl*>(component) : nullptr;
        // A known control has a real font object, which is copied whole. It is used when the
        // control does not follow its parent's font, or when there is no parent item to take one
        // from.
        if (asControl != nullptr && (!asControl->ParentFont() || parent == nullptr)) {
            const TFont& font = *asControl->Font();
            item.Font.Name = font.Name();
            item.Font.Height = font.Height();
            item.Font.Color = font.Color();
            item.Font.Bold = font.Style().Contains(fsBold);
            item.Font.Italic = font.Style().Contains(fsItalic);
            item.Font.Underline = font.Style().Contains(fsUnderline);
            item.Font.StrikeOut = font.Style().Contains(fsStrikeOut);
        } else if (asControl == nullptr && (values.WritesFont() || !values.Bool("ParentFont", true))) {
            item.Font.Name = values.Text("Font.Name").value_or(item.Font.Name);
            item.Font.Height = values.Int("Font.Height", item.Font.Height);
            item.Font.Color = values.Color("Font.Color").value_or(item.Font.Color);
            if (const TFormValue* style = values.Written("Font.Style")) {
                // A written set is the whole style, so the inherited flags are cleared first; an
                // empty set turns off a bold taken from the parent.
                item.Font.Bold = item.Font.Italic = item.Font.Underline = item.Font.StrikeOut = false;
                for (std::string_view element : style->SetItems()) {
                    item.Font.Bold = item.Font.Bold || SameText(element, "fsBold");
                    item.Font.Italic = item.Font.Italic || SameText(element, "fsItalic");
                    item.Font.Underline = item.Font.Underline || SameText(element, "fsUnderline");
                    item.Font.StrikeOut = item.Font.StrikeOut || SameText(element, "fsStrikeOut");
                }
            }
        }
        // Asks whether a text writes the colour, not whether the class publishes one: a published
        // Color has a value even where nobody set it, and would hide the parent's.
        if (values.Writes("Color")) {
            item.OwnColor = true;
            item.Color = values.Color("Color").value_or(clBtnFace);
        } else if (parent != nullptr && parent->OwnColor && TakesParentColor(item.Look)) {
            // OwnColor is passed on with the colour, so that it reaches further levels: from a
            // form to a panel, and from there to a label.
            item.OwnColor = true;
            item.Color = parent->Color;
        }

        const int self = static_cast<int>(FItems.size());
        // The sheets come later in the load order, so the active one is chosen after this loop.
        if (item.Look == TSurfaceLook::PageControl)
            activePages.emplace_back(self, values.Text("ActivePage"));
        if (item.Parent >= 0)
            FItems[static_cast<std::size_t>(item.Parent)].Children.push_back(self);
        FIndex.emplace(component, self);
        FItems.push_back(std::move(item));
    }

    // A page control shows its active sheet, by default its first.
    for (const auto& [self, active] : activePages) {
        TSurfaceItem& item = FItems[static_cast<std::size_t>(self)];
        // ActivePage is a position in Children, not an index into FItems: with children 5, 6 and 7
        // and the name of item 7, it becomes 2. Children that are no sheets are passed over. A
        // missing name, or one that fits no sheet, leads to the first sheet, and without sheets it
        // stays -1.
        int first = -1;
        for (std::size_t i = 0; i < item.Children.size(); ++i) {
            const TSurfaceItem& sheet = FItems[static_cast<std::size_t>(item.Children[i])];
            if (sheet.Look != TSurfaceLook::TabSheet)
                continue;
            if (first < 0)
                first = static_cast<int>(i);
            if (active && SameText(*active, sheet.Name))
                item.ActivePage = static_cast<int>(i);
        }
        if (item.ActivePage < 0)
            item.ActivePage = first;
    }

    if (FItems.empty())
        return;
    TSurfaceItem& top = FItems.front();
    if (top.Look == TSurfaceLook::DataModule) {
        // A data module's area holds its icons, at least as large as it was left.
        int width = top.Bounds.Width, height = top.Bounds.Height;
        // Each icon pushes the area out until the icon and the label below it fit.
        for (int icon : icons) {
            const TSurfaceRect& bounds = FItems[static_cast<std::size_t>(icon)].Bounds;
            width = std::max(width, bounds.Left + IconSize + 48);
            height = std::max(height, bounds.Top + IconSize + IconLabelHeight + 8);
        }
        // A data module has no frame, so its client area is its whole rectangle, with a lower
        // limit for an empty one.
        top.Rect = top.Client = {Margin, Margin, std::max(width, 120), std::max(height, 80)};
    } else if (top.Look == TSurfaceLook::Form) {
        top.Client = {Margin + FormBorder, Margin + TitleHeight, std::max(top.Bounds.Width, 80),
                      std::max(top.Bounds.Height, 40)};
        // The outer rectangle is built around the client area, which was limited first: a client
        // width of 392 gives 400 with both borders.
        top.Rect = {Margin, Margin, top.Client.Width + 2 * FormBorder, top.Client.Height + TitleHeight + FormBorder};
    } else {
        top.Rect = top.Client = {Margin, Margin, std::max(top.Bounds.Width, 40), std::max(top.Bounds.Height, 40)};
    }
    // The root's client area must be set by now, because Arrange places the root's children in it.
    Layout(0);
    // Icons are in no item's Children, so Layout does not reach them. Placed after it, they come
    // last in the paint order: drawn over the rest and found first by ItemAt.
    for (int icon : icons) {
        TSurfaceItem& item = FItems[static_cast<std::size_t>(icon)];
        item.Rect = {top.Client.Left + item.Bounds.Left, top.Client.Top + item.Bounds.Top, IconSize, IconSize};
        FPaintOrder.push_back(icon);
    }
    FWidth = FHeight = 0;
    // Hidden items count too, so the contents of an inactive page can also widen the surface.
    for (const TSurfaceItem& item : FItems) {
        FWidth = std::max(FWidth, item.Rect.Right() + Margin + (item.Look == TSurfaceLook::Icon ? 40 : 0));
        FHeight =
            std::max(FHeight, item.Rect.Bottom() + Margin + (item.Look == TSurfaceLook::Icon ? IconLabelHeight : 0));
    }
}

// Places the item's children in its client area and goes on into each, in paint order.
void TSurfaceModel::Layout(int index) {
    // A parent is entered before its children, so they are painted over it.
    FPaintOrder.push_back(index);
    TSurfaceItem& item = FItems[static_cast<std::size_t>(index)];
    if (index != 0) {
        // The client area inside the item's own frame, as the environment's controls adjust it.
        TSurfaceRect client = item.Rect;
        const auto inset = [&client](int left, int top, int right, int bottom) {
            client.Left += left;
            client.Top += top;
            client.Width = std::max(0, client.Width - left - right);
            client.Height = std::max(0, client.Height - top - bottom);
        };
        switch (item.Look) {
        case TSurfaceLook::GroupBox:
            // The top inset leaves room for the caption. With a font height of -11 it is max(13,
            // 13) + 2 = 15, with -16 it is 18 + 2 = 20; a positive height falls back to 13 + 2.
            inset(2, std::max(13, -item.Font.Height + 2) + 2, 2, 2);
            break;
        case TSurfaceLook::Panel:
            inset(item.Bevel, item.Bevel, item.Bevel, item.Bevel);
            break;
        case TSurfaceLook::PageControl:
            inset(4, 24, 4, 4);
            break;
        default:
            break;
        }
        item.Client = client;
    }
    // Gives the children their rectangles, from which the calls below work out their client areas,
    // so it cannot come after them.
    Arrange(index);
    for (int child : FItems[static_cast<std::size_t>(index)].Children)
        Layout(child);
}

// The environment's alignment: top-aligned controls first, from the top down in the order of
// their Top, then bottom, left and right ones, and a client-aligned one in what is left; the
// others at their bounds.
void TSurfaceModel::Arrange(int index) {
    TSurfaceItem& parent = FItems[static_cast<std::size_t>(index)];
    TSurfaceRect free = parent.Client;
    const std::vector<int> children = parent.Children;
    const auto ofAlign = [&](TSurfaceAlign align) {
        std::vector<int> list;
        for (int child : children)
            if (FItems[static_cast<std::size_t>(child)].Align == align)
                list.push_back(child);
        return list;
    };
    const auto bounds = [&](int child) -> const TSurfaceRect& {
        return FItems[static_cast<std::size_t>(child)].Bounds;
    };
    // Bounds keeps the module's values and just Rect changes. Since the alignment sets the place,
    // a control placed here cannot be dragged.
    const auto place = [&](int child, TSurfaceRect rect) {
        TSurfaceItem& item = FItems[static_cast<std::size_t>(child)];
        item.Rect = rect;
        item.Movable = false;
    };

    std::vector<int> list = ofAlign(TSurfaceAlign::Top);
    // The sort is stable, so controls with the same Top keep the order they were made in.
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return bounds(a).Top < bounds(b).Top; });
    // Each control takes its height off the free area. In a client area 100 high, heights of 20
    // and 30 land at 0 and 20 and leave 50 from 50 down; a third of 80 would be cut to 50.
    for (int child : list) {
        const int height = std::min(bounds(child).Height, free.Height);
        place(child, {free.Left, free.Top, free.Width, height});
        free.Top += height;
        free.Height -= height;
    }
    list = ofAlign(TSurfaceAlign::Bottom);
    // The lowest control goes first and gets the bottom edge; the next sits on top of it. Reducing
    // the free height alone moves the free bottom edge up.
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return bounds(a).Bottom() > bounds(b).Bottom(); });
    for (int child : list) {
        const int height = std::min(bounds(child).Height, free.Height);
        place(child, {free.Left, free.Bottom() - height, free.Width, height});
        free.Height -= height;
    }
    list = ofAlign(TSurfaceAlign::Left);
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return bounds(a).Left < bounds(b).Left; });
    // Left and right controls are as high as the top and bottom ones have left the free area,
    // which is why those are placed first.
    for (int child : list) {
        const int width = std::min(bounds(child).Width, free.Width);
        place(child, {free.Left, free.Top, width, free.Height});
        free.Left += width;
        free.Width -= width;
    }
    list = ofAlign(TSurfaceAlign::Right);
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return bounds(a).Right() > bounds(b).Right(); });
    for (int child : list) {
        const int width = std::min(bounds(child).Width, free.Width);
        place(child, {free.Right() - width, free.Top, width, free.Height});
        free.Width -= width;
    }
    // The free area is not reduced here, so several client-aligned controls get the same rectangle
    // and cover one another.
    for (int child : ofAlign(TSurfaceAlign::Client))
        place(child, free);

    for (int child : children) {
        TSurfaceItem& item = FItems[static_cast<std::size_t>(child)];
        if (item.Look == TSurfaceLook::TabSheet) {
            // A page fills its page control's display area; only the active one shows.
            item.Rect = parent.Client;
            item.Movable = false;
            // In a page control without an active page the sheets are all hidden; in any other
            // parent a sheet is not hidden by this test.
            item.Visible =
                parent.Look != TSurfaceLook::PageControl ||
                (parent.ActivePage >= 0 && parent.Children[static_cast<std::size_t>(parent.ActivePage)] == child);
        } else if (item.Align == TSurfaceAlign::None || item.Align == TSurfaceAlign::Custom) {
            // Bounds are relative to the parent's client area, Rect to the surface: a Left of 8 in
            // a client area starting at 14 gives 22.
            item.Rect = {parent.Client.Left + item.Bounds.Left, parent.Client.Top + item.Bounds.Top, item.Bounds.Width,
                         item.Bounds.Height};
        }
        // Layout arranges a parent's own level before its children's, so its Visible is settled
        // here and a hidden page hides everything below it.
        if (!parent.Visible)
            item.Visible = false;
    }
}

// Gives -1 for null and for a component that got no item, so callers have to test before they
// index FItems.
int TSurfaceModel::IndexOf(const TComponent* component) const {
    if (component == nullptr)
        return -1;
    const auto it = FIndex.find(component);
    return it == FIndex.end() ? -1 : it->second;
}

int TSurfaceModel::ItemAt(int x, int y) const {
    // From the last painted to the first, so the item on top answers. Hidden items stay in the
    // paint order and are passed over here; -1 means that the point is outside them all.
    for (auto it = FPaintOrder.rbegin(); it != FPaintOrder.rend(); ++it) {
        const TSurfaceItem& item = FItems[static_cast<std::size_t>(*it)];
        if (!item.Visible)
            continue;
        TSurfaceRect area = item.Rect;
        if (item.Look == TSurfaceLook::Icon) {
            // The name under an icon is part of it.
            area = {area.Left - 16, area.Top, area.Width + 32, area.Height + IconLabelHeight};
        }
        if (area.Contains(x, y))
            return *it;
    }
    return -1;
}
