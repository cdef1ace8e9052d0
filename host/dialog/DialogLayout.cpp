#include "host/dialog/DialogLayout.h"

#include "host/dialog/DialogBoxes.h"
#include "host/dialog/DialogButton.h"
#include "host/dialog/ThrowawayCopy.h"
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

// A dialog learns in a few sessions at most: the first fills what it can, the next picks
// entries where typing wrote nothing (which may enable boxes the first could not use), and
// one more follows each button that closed the dialog without committing.
constexpr int MaxSessions = 4;
// Entries tried for a box that reloads, looking for one that leaves the most boxes usable.
constexpr std::size_t MaxPickTries = 4;

// A value no dialog offers or suggests, unlike every other box's: none is part of another.
std::string Marker(std::size_t box) { return "~~" + std::to_string(box) + "~~"; }

// What a person sees of a box, its colour aside: the part that a reload changes. A list is
// told by its length, which a reload onto another dataset changes, without copying it.
struct TBoxLook {
    std::string Text;
    std::size_t Entries = 0;
    bool Usable = false;
    bool operator==(const TBoxLook&) const = default;
};

std::vector<TBoxLook> LookOf(const std::vector<TDialogBox>& boxes) {
    std::vector<TBoxLook> looks;
    looks.reserve(boxes.size());
    for (const TDialogBox& b : boxes)
        looks.push_back({b.Text(), b.Entries().size(), b.Usable()});
    return looks;
}

bool OthersChanged(const std::vector<TBoxLook>& before, const std::vector<TBoxLook>& after, std::size_t typed) {
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (i != typed && !(before[i] == after[i]))
            return true;
    return before.size() != after.size();
}

std::size_t UsableCount(const std::vector<TDialogBox>& boxes) {
    return static_cast<std::size_t>(
        std::count_if(boxes.begin(), boxes.end(), [](const TDialogBox& b) { return b.Usable(); }));
}

// What one session put into the boxes and how it ended.
struct TSession {
    std::string FormClass;
    std::vector<std::string> Boxes;
    std::vector<bool> Reloads;
    std::vector<std::optional<std::string>> Held; // the value each box held when committing
    std::string ClosedBy;                         // the button that closed the dialog, if one did
    std::vector<std::vector<std::string>> Runs;   // the red boxes of each validation, in order
};

class TSessionDriver {
public:
    // With wanted, only those boxes get values of ours, learnt or not: what a check needs to
    // place its red boxes, and their order among each other. Without, every box not learnt.
    TSessionDriver(TMemoryDriver& d, const TDialogLayout& known, const std::vector<std::string>* wanted, TSession& out)
        : D(d), Known(known), Wanted(wanted), Out(out) {}

    void Run() {
        Boxes = DialogBoxes(D.Form());
        Out.FormClass = D.Form().ClassName();
        // A wanted box that a person cannot use yet needs others changed first: all are tried.
        const bool all = Wanted == nullptr || std::any_of(Boxes.begin(), Boxes.end(), [&](const TDialogBox& b) {
                             return IsWanted(b) && !b.Usable();
                         });
        for (const TDialogBox& b : Boxes) {
            Out.Boxes.push_back(b.Name());
            const TBoxWrites* k = Known.Find(b.Name());
            Out.Reloads.push_back(k != nullptr && k->Reloads);
            Original.push_back(b.Text());
            // A box not wanted, or learnt before, is left as the dialog shows it; but one that
            // reloads still gets a marker, which it refuses (showing where it stands among the
            // boxes a validation faults), and then an entry, as it may enable the boxes still
            // to learn. One whose marker landed nowhere before gets an entry straight away.
            const bool learnt = k != nullptr && k->Tried && k->Path;
            Learnt.push_back(learnt);
            Leave.push_back(all ? learnt && !Out.Reloads.back() : !IsWanted(b));
            Pick.push_back(!Leave.back() && k != nullptr && k->Tried && !k->Path);
        }
        Picked.assign(Boxes.size(), std::nullopt);
        // Markers first, which finds the boxes that reload: each is left as typing left it,
        // refusing the value, so that the next one found shows both among the boxes a
        // validation faults. The validations tell the order in which the dialog goes through
        // its boxes where a marker is a fault; where none is, each box emptied in turn (a
        // required value left out) tells it.
        TypeMarkers();
        if (!MarkerFaulted)
            for (std::size_t i = 0; i < Boxes.size(); ++i)
                if (!Leave[i] && !Pick[i] && Boxes[i].Typable() && !Boxes[i].Text().empty())
                    Watched([&] { D.Type(*Boxes[i].Peer, ""); });
        // Then an entry for each box that takes one, the last in the form first: each reloads
        // the dialog and wipes the markers, which go in again after it, while the boxes still
        // to be picked refuse their values and show where they stand among the rest.
        for (std::size_t i = Boxes.size(); i-- > 0;)
            if (!Leave[i] && (Pick[i] || !Boxes[i].Typable())) {
                PickEntry(i);
                TypeMarkers();
            }
        for (int round = 0; round < 3 && TypeMarkers(); ++round) {
        }
        Commit();
    }

private:
    bool IsWanted(const TDialogBox& b) const {
        return Wanted == nullptr ||
               std::any_of(Wanted->begin(), Wanted->end(), [&](const std::string& w) { return SameText(w, b.Name()); });
    }

    // Runs what a person does with every red box painted back first, so that the validation
    // it sets off paints each box it finds fault with anew, in its order: that run is kept.
    template <class F> void Watched(F act) {
        std::uint64_t before = 0;
        for (const TDialogBox& b : Boxes) {
            if (b.Red())
                b.Box->SetColor(clWindow);
            before = std::max(before, b.Peer->ColorOrder());
        }
        act();
        std::vector<const TDialogBox*> painted;
        for (std::size_t i = 0; i < Boxes.size(); ++i)
            if (const TDialogBox& b = Boxes[i]; b.Red() && b.Peer->ColorOrder() > before) {
                painted.push_back(&b);
                MarkerFaulted = MarkerFaulted || b.Text() == Marker(i);
            }
        std::sort(painted.begin(), painted.end(), [](const TDialogBox* a, const TDialogBox* b) {
            return a->Peer->ColorOrder() < b->Peer->ColorOrder();
        });
        if (painted.size() < 2)
            return;
        std::vector<std::string> run;
        for (const TDialogBox* b : painted)
            run.push_back(b->Name());
        Out.Runs.push_back(std::move(run));
    }

    // Types each box's marker where it is not yet. A box whose typing changes other boxes (it
    // reloads the dialog), or that does not keep what was typed (it shows what the text stands
    // for, a component it names), gets an entry picked instead. Returns whether it typed any.
    bool TypeMarkers() {
        bool typed = false;
        for (std::size_t i = 0; i < Boxes.size(); ++i) {
            const TDialogBox& b = Boxes[i];
            if (Leave[i] || Pick[i] || !b.Typable() || b.Text() == Marker(i))
                continue;
            const std::vector<TBoxLook> before = LookOf(Boxes);
            Watched([&] { D.Type(*b.Peer, Marker(i)); });
            typed = true;
            if (OthersChanged(before, LookOf(Boxes), i) || b.Text() != Marker(i)) {
                Out.Reloads[i] = true;
                Pick[i] = true;
            }
        }
        return typed;
    }

    // Picks an entry other than the box's own value and the other boxes' picks, preferring one
    // that leaves the most boxes usable; with none that leaves as many usable as the box's own
    // value does (the other boxes as they stand), the box gets its own value back.
    void PickEntry(std::size_t i) {
        const TDialogBox& b = Boxes[i];
        if (!b.Usable())
            return;
        GiveBack(i);
        const std::size_t usableBefore = UsableCount(Boxes);
        std::optional<std::string> best;
        std::size_t bestUsable = 0;
        std::size_t tries = 0;
        // Each pick may reload the list: it is read anew, one entry at a time (a module's
        // thousands of data sources are not copied for the few tried).
        for (std::size_t e = 0; e < b.Entries().size(); ++e) {
            if (tries == MaxPickTries)
                break;
            const std::string entry = b.Entries()[e];
            // Two boxes still to learn must not take one entry: their values would not tell
            // them apart.
            bool taken = false;
            for (std::size_t other = 0; other < Boxes.size(); ++other)
                taken = taken || (!Learnt[other] && Picked[other] == entry);
            taken = taken && !Learnt[i];
            if (entry == Original[i] || taken)
                continue;
            ++tries;
            Watched([&] { D.Pick(*b.Peer, entry); });
            const std::size_t usable = UsableCount(Boxes);
            if (!best || usable > bestUsable) {
                best = entry;
                bestUsable = usable;
            }
            // Enough: it leaves as many usable as before, or there is nothing more to enable.
            if (usable >= usableBefore || usable == Boxes.size())
                break;
        }
        if (best && bestUsable >= usableBefore) {
            if (b.Text() != *best)
                Watched([&] { D.Pick(*b.Peer, *best); });
            Picked[i] = best;
            return;
        }
        GiveBack(i);
    }

    // The box's value as the dialog showed it when it opened, picked or typed back.
    void GiveBack(std::size_t i) {
        const TDialogBox& b = Boxes[i];
        if (b.Text() == Original[i] || !b.Usable())
            return;
        const auto& entries = b.Entries();
        if (std::find(entries.begin(), entries.end(), Original[i]) != entries.end())
            Watched([&] { D.Pick(*b.Peer, Original[i]); });
        else if (b.Typable())
            Watched([&] { D.Type(*b.Peer, Original[i]); });
    }

    // The buttons that may commit, likeliest first: the one marked Default, one whose modal
    // result is OK, then the rest in tab order; never the one marked Cancel, nor one that
    // closed the dialog writing nothing before.
    std::vector<TButton*> CommitCandidates() const {
        std::vector<TButton*> all = DialogButtons(D.Form());
        std::erase_if(all, [&](TButton* b) {
            return b->Name().empty() || b->Cancel() || b->ModalResult() == mrCancel ||
                   std::any_of(Known.ClosingButtons.begin(), Known.ClosingButtons.end(),
                               [&](const std::string& n) { return SameText(n, b->Name()); });
        });
        auto rank = [](const TButton* b) { return b->Default() ? 0 : b->ModalResult() == mrOk ? 1 : 2; };
        std::stable_sort(all.begin(), all.end(), [&](TButton* a, TButton* b) { return rank(a) < rank(b); });
        return all;
    }

    void NoteHeld() {
        Out.Held.assign(Boxes.size(), std::nullopt);
        for (std::size_t i = 0; i < Boxes.size(); ++i) {
            const std::string& text = Boxes[i].Text();
            if (text == Marker(i) || (Picked[i] && text == *Picked[i]))
                Out.Held[i] = text;
        }
    }

    void Commit() {
        NoteHeld();
        for (TButton* button : CommitCandidates()) {
            if (!button->CanFocus())
                continue;
            D.Click(button->Name());
            if (D.Form().ModalResult() != mrNone) {
                Out.ClosedBy = button->Name();
                return;
            }
            // A button that stays may have changed the boxes (cleared them, reloaded).
            NoteHeld();
        }
        D.CloseWindow();
    }

    TMemoryDriver& D;
    const TDialogLayout& Known;
    const std::vector<std::string>* Wanted;
    TSession& Out;
    std::vector<TDialogBox> Boxes;
    std::vector<std::string> Original;
    std::vector<bool> Learnt;
    std::vector<bool> Leave;
    std::vector<bool> Pick;
    std::vector<std::optional<std::string>> Picked;
    bool MarkerFaulted = false; // a validation painted red some box while it held its marker
};

// The text of a changed value as a box would show it: a text as it is, a component by the
// name the module's designer gives it.
std::optional<std::string> LeafText(const TLeafValue& leaf, IDesigner& designer) {
    if (const auto* text = std::get_if<std::string>(&leaf.Value))
        return *text;
    if (const auto* object = std::get_if<TObject*>(&leaf.Value))
        if (auto* component = dynamic_cast<TComponent*>(*object))
            return designer.GetComponentName(component);
    return std::nullopt;
}

// The path under the property of the changed value that took what the box held: a marker
// anywhere in a text (a value may join several boxes), an entry as the whole value, but not
// in a value another box is known to write (a box learnt before may have taken the entry too).
std::optional<std::string> PathTaking(const std::string& held, bool marker, const std::vector<TLeafValue>& changed,
                                      const std::string& property, IDesigner& designer, const TDialogLayout& layout,
                                      const std::string& box) {
    for (const TLeafValue& leaf : changed) {
        const std::optional<std::string> text = LeafText(leaf, designer);
        if (!text || (marker ? text->find(held) == std::string::npos : *text != held))
            continue;
        std::string path = leaf.Path.size() > property.size() ? leaf.Path.substr(property.size() + 1) : std::string();
        const bool othersOwn =
            !marker && std::any_of(layout.Boxes.begin(), layout.Boxes.end(),
                                   [&](const TBoxWrites& w) { return !SameText(w.Box, box) && w.Path == path; });
        if (!othersOwn)
            return path;
    }
    return std::nullopt;
}

// Runs one session over a fresh copy; returns whether it taught anything.
bool LearnInSession(TModuleDocument& document, TComponent& component, const std::string& property,
                    const std::vector<std::string>* wanted, TDialogLayout& layout) {
    TThrowawayCopy copy(document.Designer(), component, property);
    const std::vector<TLeafValue> before = SnapshotProperty(copy.Component(), property);
    TSession session;
    {
        TMemorySession memory;
        MemoryWidgetSet().ChooseAnswer = ContinuingAnswer;
        MemoryWidgetSet().Queue([&](TMemoryDriver& d) { TSessionDriver(d, layout, wanted, session).Run(); });
        try {
            PressDialogButton(copy.Designer(), copy.Component(), property);
        } catch (const Exception&) {
            // The dialog refused what a person did, stayed open after its close box, or raised
            // on a value of ours: what is learnt so far stands, and learning ends.
            return false;
        }
    }
    if (session.FormClass.empty())
        return false; // the editor opened no dialog
    if (layout.FormClass != session.FormClass)
        layout = TDialogLayout{session.FormClass, {}, {}, {}, {}, {}};
    bool taught = false;
    for (const std::vector<std::string>& run : session.Runs)
        layout.Validation.Add(run);
    std::vector<std::string> order = layout.Validation.Order(session.Boxes);
    if (order != layout.ValidationOrder) {
        layout.ValidationOrder = std::move(order);
        taught = true;
    }
    for (std::size_t i = 0; i < session.Boxes.size(); ++i) {
        auto at = std::find_if(layout.Boxes.begin(), layout.Boxes.end(),
                               [&](const TBoxWrites& w) { return SameText(w.Box, session.Boxes[i]); });
        if (at == layout.Boxes.end())
            at = layout.Boxes.insert(layout.Boxes.end(), TBoxWrites{session.Boxes[i], false, std::nullopt, false});
        if (session.Reloads[i] && !at->Reloads) {
            at->Reloads = true;
            taught = true;
        }
    }
    const std::vector<TLeafValue> changed = ChangedLeaves(before, SnapshotProperty(copy.Component(), property));
    // A session in which no box held a value of ours tells nothing of its buttons either.
    const bool held = std::any_of(session.Held.begin(), session.Held.end(),
                                  [](const std::optional<std::string>& h) { return h.has_value(); });
    if (session.ClosedBy.empty() || !held)
        return taught;
    if (changed.empty() && copy.ModifiedCount() == 0) {
        layout.ClosingButtons.push_back(session.ClosedBy);
        return true;
    }
    if (layout.CommitButton.empty()) {
        layout.CommitButton = session.ClosedBy;
        taught = true;
    }
    for (std::size_t i = 0; i < session.Boxes.size() && i < session.Held.size(); ++i) {
        if (!session.Held[i])
            continue;
        TBoxWrites& w = *std::find_if(layout.Boxes.begin(), layout.Boxes.end(),
                                      [&](const TBoxWrites& b) { return SameText(b.Box, session.Boxes[i]); });
        const bool marker = *session.Held[i] == Marker(i);
        std::optional<std::string> path =
            PathTaking(*session.Held[i], marker, changed, property, *copy.Designer(), layout, w.Box);
        if (!w.Tried || (!w.Path && path)) {
            taught = true;
            w.Tried = true;
            w.Path = std::move(path);
        }
    }
    return taught;
}

// Sessions until the boxes wanted (every box, without) are tried, or one teaches nothing.
void Learn(TModuleDocument& document, TComponent& component, const std::string& property,
           const std::vector<std::string>* wanted, TDialogLayout& layout) {
    for (int s = 0; s < MaxSessions; ++s) {
        if (!LearnInSession(document, component, property, wanted, layout))
            return;
        const bool done =
            !layout.Boxes.empty() && std::all_of(layout.Boxes.begin(), layout.Boxes.end(), [&](const TBoxWrites& w) {
                return w.Tried ||
                       (wanted != nullptr && std::none_of(wanted->begin(), wanted->end(),
                                                          [&](const std::string& b) { return SameText(b, w.Box); }));
            });
        if (done)
            return;
    }
}

// Each box, and each two boxes' order, is learnt for a check at most twice: a box that no
// component lets a person use stays untried, and two boxes whose faults no session shows
// together stay in the form's order; neither costs more sessions.
constexpr int MaxAttempts = 2;

struct TLearnt {
    TDialogLayout Layout;
    bool Whole = false; // every box was tried for, not only those a check wanted
    std::unordered_map<std::string, int, TTextHash, TTextEqual> Attempts; // by box, or "A B" for two
};

// What the layout does not yet know of these red boxes, and is still worth a session: a box
// not tried, two boxes that no runs of the validation order. Each is counted as attempted.
bool LearnFor(TLearnt& learnt, const TDialogSighting& sighting) {
    bool wanted = false;
    auto attempt = [&](const std::string& key) {
        int& tries = learnt.Attempts[key];
        if (tries < MaxAttempts) {
            ++tries;
            wanted = true;
        }
    };
    for (std::size_t i = 0; i < sighting.Boxes.size(); ++i) {
        const std::string& box = sighting.Boxes[i];
        const TBoxWrites* w = learnt.Layout.Find(box);
        if (w == nullptr || !w->Tried)
            attempt(box);
        for (std::size_t j = i + 1; j < sighting.Boxes.size(); ++j)
            if (!learnt.Layout.Validation.Related(box, sighting.Boxes[j]))
                attempt(box + " " + sighting.Boxes[j]);
    }
    return wanted;
}

// By editor class and property type. A node keeps its place while others are added, so a
// layout handed out stays where it is.
std::unordered_map<std::string, TLearnt>& Layouts() {
    static std::unordered_map<std::string, TLearnt> layouts;
    return layouts;
}

} // namespace

const TBoxWrites* TDialogLayout::Find(const std::string& box) const {
    for (const TBoxWrites& w : Boxes)
        if (SameText(w.Box, box))
            return &w;
    return nullptr;
}

std::size_t TDialogLayout::PlaceInValidation(const std::string& box) const {
    return static_cast<std::size_t>(std::find_if(ValidationOrder.begin(), ValidationOrder.end(),
                                                 [&](const std::string& b) { return SameText(b, box); }) -
                                    ValidationOrder.begin());
}

const TDialogLayout& DialogLayoutOf(TModuleDocument& document, const TPropertyPath& path,
                                    const TDialogSighting* sighting) {
    TComponent* component = document.FindComponent(path.Component);
    const TPropInfo* prop = component != nullptr ? component->ClassType()->FindProperty(path.Property) : nullptr;
    if (prop == nullptr)
        throw Exception(document.Path() + ": no property " + path.Text());
    const TPropertyEditorClass editor = GetEditorClass(*prop, component->ClassType());
    TLearnt& learnt = Layouts()[editor.Class->ClassName + " " + prop->PropType->Name];
    if (sighting == nullptr) {
        if (!learnt.Whole) {
            learnt.Whole = true;
            Learn(document, *component, prop->Name, nullptr, learnt.Layout);
        }
        return learnt.Layout;
    }
    // A dialog of another class than the one learnt starts anew.
    if (!learnt.Layout.FormClass.empty() && !SameText(sighting->FormClass, learnt.Layout.FormClass))
        learnt = TLearnt{};
    if (LearnFor(learnt, *sighting))
        Learn(document, *component, prop->Name, &sighting->Boxes, learnt.Layout);
    return learnt.Layout;
}

void ForgetDialogLayouts() { Layouts().clear(); }
