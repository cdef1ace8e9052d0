/*
 * Checks how components own, name, notify and describe themselves, using small component classes
 * defined in the anonymous namespace. Objects are mostly created with new and handed to an owner
 * on the stack, which frees those still alive when the test ends; a test that deletes one itself
 * relies on it leaving that owner first. The classes get their type information through the
 * definition macros, and the later tests read it back by name, by value and by cast. The
 * destruction log pointer and the class registry outlive a single test, so the tests that change
 * them put them back.
 */
#include "platform/classes/Component.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/ModuleList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Null means that nothing is logged, which lets other tests destroy logged components freely. A
// test that sets it must clear it before its own vector goes out of scope.
std::vector<std::string>* DestroyLog = nullptr;

class TLoggedComponent : public TComponent {
    BRELT_CLASS(TLoggedComponent)

    using TComponent::TComponent;
    // This body runs before the base destructor, so the name can still be read and the owned
    // components are still alive. That is why an owner's entry comes before those of its children.
    ~TLoggedComponent() override {
        if (DestroyLog != nullptr)
            DestroyLog->push_back(Name());
    }
};

BRELT_DEFINE_CLASS(TLoggedComponent, TComponent, builder.Creatable())

// Holds a reference to another component and drops it when told that one goes.
class TReferrer : public TComponent {
    BRELT_CLASS(TReferrer)

    using TComponent::TComponent;
    TComponent* Target() const { return FTarget; }
    // The old target is released before the new one is registered, so at most one target at a time
    // knows this referrer. Setting the same target again withdraws the registration and makes it
    // anew.
    void SetTarget(TComponent* target) {
        if (FTarget != nullptr)
            RemoveFreeNotification(FTarget);
        FTarget = target;
        if (FTarget != nullptr)
            FreeNotification(FTarget);
    }

protected:
    // Clears the field directly instead of calling SetTarget, which would call
    // RemoveFreeNotification on a component that is already being destroyed. The comparison keeps
    // the reference when some other component goes.
    void Notification(TComponent* component, TOperation operation) override {
        if (operation == TOperation::opRemove && component == FTarget)
            FTarget = nullptr;
    }

private:
    TComponent* FTarget = nullptr;
};

BRELT_DEFINE_CLASS(TReferrer, TComponent,
                   builder.Creatable().Property("Target", &TReferrer::Target, &TReferrer::SetTarget))

class TLink;

// Refers to a class that refers back to it.
class TLinkHolder : public TComponent {
    BRELT_CLASS(TLinkHolder)

    using TComponent::TComponent;
    TLink* Link() const { return FLink; }
    void SetLink(TLink* link) { FLink = link; }

private:
    TLink* FLink = nullptr;
};

// Refers to its own class.
class TLink : public TComponent {
    BRELT_CLASS(TLink)

    using TComponent::TComponent;
    TLink* Next() const { return FNext; }
    void SetNext(TLink* next) { FNext = next; }
    TLinkHolder* Holder() const { return FHolder; }
    void SetHolder(TLinkHolder* holder) { FHolder = holder; }

private:
    TLink* FNext = nullptr;
    TLinkHolder* FHolder = nullptr;
};

// Neither class is marked creatable, since the test that uses them only reads their descriptions
// and makes no instances.
BRELT_DEFINE_CLASS(TLinkHolder, TComponent, builder.Property("Link", &TLinkHolder::Link, &TLinkHolder::SetLink))
BRELT_DEFINE_CLASS(
    TLink, TComponent,
    builder.Property("Next", &TLink::Next, &TLink::SetNext).Property("Holder", &TLink::Holder, &TLink::SetHolder))

} // namespace

TEST(Component, OwnerFreesWhatItOwnsInReverseOrderOfCreation) {
    std::vector<std::string> log;
    DestroyLog = &log;
    {
        TLoggedComponent owner(nullptr);
        owner.SetName("Owner");
        for (const char* name : {"First", "Second", "Third"})
            (new TLoggedComponent(&owner))->SetName(name);
        // Components(1) is Second, as the list counts from zero in order of creation. The new
        // component therefore belongs to Second, and the count of the outer owner stays at three.
        auto* nested = new TLoggedComponent(owner.Components(1));
        nested->SetName("OwnedBySecond");
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // Cleared only after the block, because the destructors that write the log run at its closing
    // brace.
    DestroyLog = nullptr;
    // Owner logs first, then frees its list from the end: Third, then Second, whose own
    // destruction frees OwnedBySecond, and First last.
    std::vector<std::string> expected{"Owner", "Third", "Second", "OwnedBySecond", "First"};
    EXPECT_EQ(log, expected) << "each component logs before its own owned ones go";
}

TEST(Component, ADestroyedComponentLeavesItsOwner) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    child->SetName("Child");
    // The child must take itself off the owner's list here, or the owner's destructor would delete
    // it a second time.
    delete child;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(owner.FindComponent("Child"), nullptr);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwnerRegardlessOfCase) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("DataSource1");
    auto* b = new TComponent(&owner);
    // The three refusals have different causes: a name that differs from a's only in case, one
    // that begins with a digit, and one that contains a space.
    EXPECT_THROW(b->SetName("DATASOURCE1"), EComponentError);
    EXPECT_THROW(b->SetName("1st"), EComponentError);
    EXPECT_THROW(b->SetName("has space"), EComponentError);
    // A leading underscore and a digit after the first character are both allowed.
    b->SetName("_Second2");
    EXPECT_EQ(owner.FindComponent("datasource1"), a);
    a->SetName("DataSource1") /* renaming to its own name is fine */;
}

TEST(Component, ARenamedComponentIsFoundByItsNewNameAndItsOldNameIsFree) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Table1");
    a->SetName("Orders");
    EXPECT_EQ(owner.FindComponent("ORDERS"), a);
    EXPECT_EQ(owner.FindComponent("Table1"), nullptr) << "the old name no longer finds it";
    auto* b = new TComponent(&owner);
    b->SetName("Table1");
    EXPECT_EQ(owner.FindComponent("table1"), b) << "the old name may be taken by another";
    // An empty name is accepted and takes the component out of the lookup, while the component
    // stays with its owner.
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("Orders"), nullptr) << "a component without name is found by none";
    a->SetName("ORDERS");
    EXPECT_EQ(owner.FindComponent("orders"), a);
    // The new name equals the current one when case is ignored, so the uniqueness check must not
    // take the component for its own rival.
    a->SetName("Orders");
    EXPECT_EQ(owner.FindComponent("ORDERS"), a) << "a change of case keeps it found";
}

// Many names coming and going in one owner, in an order that collides and wraps in the index,
// among components without a name, which stand in the owner's list but not in the index: each
// stays found by its name in any case, and a name that went finds nothing, as a plain list of
// the owner's components says.
TEST(Component, ManyNamesComingAndGoingStayFoundAsAWalkOfTheComponentsFindsThem) {
    TComponent owner(nullptr);
    owner.ReserveComponents(64);
    std::vector<TComponent*> live;
    // The fixed seed gives the same sequence of operations on each run, so a failure reported for
    // a round can be repeated. The unsigned arithmetic wraps at 32 bits by definition.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // The reference answer: a plain scan of the owner's list that does not go through
    // FindComponent. The names passed in begin with "Field", so components without a name never
    // match.
    const auto walk = [&owner](const std::string& name) -> TComponent* {
        for (int i = 0; i < owner.ComponentCount(); ++i)
            if (SameText(owner.Components(i)->Name(), name))
                return owner.Components(i);
        return nullptr;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string name = "Field" + std::to_string(next() % 300);
        switch (next() % 3) {
        // Creates a component only when the name is free, as a duplicate would throw. A draw
        // divisible by four leaves it unnamed, which puts it in the list but out of reach by name.
        case 0:
            if (walk(name) == nullptr) {
                live.push_back(new TComponent(&owner));
                if (next() % 4 != 0)
                    live.back()->SetName(name);
            }
            break;
        // The pointer has to leave the vector together with the component, since later rounds pick
        // from the vector and would use a destroyed object.
        case 1:
            if (!live.empty()) {
                const std::size_t at = next() % live.size();
                delete live[at];
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        // Renames a random component, named or not, to a free name. Some names are stored in upper
        // case, so FIELD17 may have to be found by the probe field17.
        default:
            if (!live.empty() && walk(name) == nullptr)
                live[next() % live.size()]->SetName(next() % 2 ? name : UpperCase(name));
            break;
        }
        const std::string probe = LowerCase("Field" + std::to_string(next() % 300));
        // Both sides may be null: a name that nobody bears must be missed by the lookup as well as
        // by the scan.
        ASSERT_EQ(owner.FindComponent(probe), walk(probe)) << probe << " in round " << round;
    }
    // The probes above hit names at random; this last pass asks for each surviving named
    // component, in upper case.
    for (TComponent* c : live) {
        if (!c->Name().empty()) {
            ASSERT_EQ(owner.FindComponent(UpperCase(c->Name())), c) << c->Name();
        }
    }
}

TEST(Component, AReferenceIsDroppedWhenItsTargetIsDestroyed) {
    TComponent owner(nullptr);
    auto* referrer = new TReferrer(&owner);
    auto* target = new TComponent(&owner);
    referrer->SetTarget(target);
    delete target;
    EXPECT_EQ(referrer->Target(), nullptr);

    // The other way round: the referrer goes first and the target must not call it later.
    auto* target2 = new TComponent(&owner);
    referrer->SetTarget(target2);
    // TReferrer has no destructor of its own and still holds target2, so the base class has to
    // withdraw the registration.
    delete referrer;
    delete target2;
}

// Many referrers of one target: each is told once when the target goes, whatever order the
// others came and went in, and one that went before is not told.
TEST(Component, EveryReferrerOfOneTargetIsToldOnceAndOnlyWhileItLives) {
    TComponent owner(nullptr);
    auto* target = new TComponent(&owner);
    std::vector<TReferrer*> referrers;
    for (int i = 0; i < 1000; ++i) {
        referrers.push_back(new TReferrer(&owner));
        referrers.back()->SetTarget(target);
        referrers.back()->SetTarget(target); // asking twice is asking once
    }
    // Deletes indexes 0, 3, 6 up to 999, which is 334 of the 1000 referrers. Their slots become
    // null so that the last loop skips them.
    for (int i = 0; i < 1000; i += 3) {
        delete referrers[static_cast<std::size_t>(i)];
        referrers[static_cast<std::size_t>(i)] = nullptr;
    }
    // Index 1 is not a multiple of three, so this referrer is alive; it withdraws by its own call
    // instead of by being destroyed.
    referrers[1]->SetTarget(nullptr);
    delete target;
    for (std::size_t i = 0; i < referrers.size(); ++i) {
        if (referrers[i] != nullptr) {
            EXPECT_EQ(referrers[i]->Target(), nullptr) << i;
        }
    }
}

TEST(ComponentSet, KeepsTheOrderOfAddsAndRemovesAndHoldsEachOnce) {
    TComponent a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    TComponentSet set;
    for (TComponent* each : {&a, &b, &c, &b, &d})
        set.Add(each);
    // Five adds give four members: the second add of b is ignored and b keeps its first place.
    EXPECT_EQ(set.Size(), 4u);
    set.Remove(&b); // d moves into b's place
    set.Remove(&b);
    EXPECT_FALSE(set.Contains(&b));
    EXPECT_TRUE(set.Contains(&d));
    std::vector<TComponent*> taken;
    // The set now stands as a, d, c, so taking from the end yields c, d, a.
    while (!set.Empty())
        taken.push_back(set.TakeLast());
    EXPECT_EQ(taken, (std::vector<TComponent*>{&c, &d, &a}));
}

TEST(TypeInfo, PropertiesAreFoundThroughTheClassChainRegardlessOfCase) {
    TClass cls = TReferrer::StaticClass();
    EXPECT_TRUE(cls->InheritsFrom(TComponent::StaticClass()));
    EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(cls));
    ASSERT_NE(cls->FindProperty("tag"), nullptr) << "inherited from TComponent";
    // The kind says that the property holds an object, and the class type on the next line says
    // which class the object must have.
    EXPECT_EQ(cls->FindProperty("TARGET")->PropType->Kind, TTypeKind::tkClass);
    EXPECT_EQ(cls->FindProperty("TARGET")->PropType->ClassType, TComponent::StaticClass());
    std::vector<std::string> names;
    for (const TPropInfo* p : cls->AllProperties())
        names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tag", "Left", "Top", "Target"})) << "ancestors' properties first";
    EXPECT_EQ(&cls->TypeInfo, &TReferrer::StaticClass()->TypeInfo);
    EXPECT_EQ(cls->TypeInfo.ClassType, cls);
}

TEST(TypeInfo, AClassMayReferToItselfAndToAClassThatRefersBack) {
    TClass link = TLink::StaticClass(); // describing TLink describes TLinkHolder, which refers back
    // The expectations compare class pointers, so each reference has to lead to the one class
    // object and not to a second description of the same class.
    ASSERT_EQ(link->FindProperty("Next")->PropType->ClassType, link);
    EXPECT_EQ(link->FindProperty("Next")->PropType->Name, "TLink");
    EXPECT_EQ(link->FindProperty("Holder")->PropType->ClassType, TLinkHolder::StaticClass());
    EXPECT_EQ(TLinkHolder::StaticClass()->FindProperty("Link")->PropType->ClassType, link);
}

TEST(TypeInfo, SetPropValueChecksNamesKindsAndClasses) {
    TComponent owner(nullptr);
    auto* referrer = new TReferrer(&owner);
    auto* target = new TLoggedComponent(&owner);
    SetPropValue(*referrer, "Tag", std::int64_t{7});
    EXPECT_EQ(referrer->Tag(), 7);
    // The cast selects the object alternative of the property value. A TLoggedComponent is
    // accepted because the property asks for a TComponent, its ancestor.
    SetPropValue(*referrer, "Target", static_cast<TObject*>(target));
    EXPECT_EQ(referrer->Target(), target);
    EXPECT_EQ(std::get<TObject*>(GetPropValue(*referrer, "target")), target);
    EXPECT_THROW(SetPropValue(*referrer, "Missing", std::int64_t{1}), EPropertyError);
    EXPECT_THROW(SetPropValue(*referrer, "Tag", std::string("seven")), EPropertyError) << "wrong kind";
}

// A class that declares no type information of its own: it reads as its parent's class.
class TUndescribedLogged : public TLoggedComponent {
    using TLoggedComponent::TLoggedComponent;
};

TEST(TypeInfo, ObjectCastAnswersAsTheClassHierarchyDoes) {
    TComponent owner(nullptr);
    auto* logged = new TLoggedComponent(&owner);
    // This object reports the same class as a plain TLoggedComponent, so comparing class pointers
    // cannot tell the two apart. The last two expectations require the cast to do so all the same.
    auto* undescribed = new TUndescribedLogged(&owner);
    auto* referrer = new TReferrer(&owner);
    TObject* const none = nullptr;
    EXPECT_EQ(ObjectCast<TLoggedComponent>(logged), logged);
    EXPECT_EQ(ObjectCast<TComponent>(static_cast<TObject*>(referrer)), referrer) << "an ancestor";
    EXPECT_EQ(ObjectCast<TObject>(static_cast<TObject*>(referrer)), referrer);
    EXPECT_EQ(ObjectCast<TReferrer>(logged), nullptr) << "a sibling class";
    EXPECT_EQ(ObjectCast<TLoggedComponent>(&owner), nullptr) << "a descendant's class is no ancestor's";
    EXPECT_EQ(ObjectCast<TComponent>(none), nullptr);
    EXPECT_EQ(ObjectCast<TLoggedComponent>(undescribed), undescribed) << "its class is its parent's";
    EXPECT_EQ(ObjectCast<TUndescribedLogged>(undescribed), undescribed);
    EXPECT_EQ(ObjectCast<TUndescribedLogged>(logged), nullptr)
        << "a class without type information of its own is not the parent's class it reads as";
}

TEST(TypeInfo, ACopiedClassFindsItsOwnProperties) {
    // This call has to come before the copy: the test is about a lookup that already exists when
    // the class is copied and that must not lead the copy back to the source's properties.
    ASSERT_NE(TReferrer::StaticClass()->FindProperty("Target"), nullptr) << "the original makes its lookup first";
    TMetaClass copy = *TReferrer::StaticClass();
    // The list starts with the class's own Target, as inherited properties are found through the
    // parent class. Renaming it here must leave TReferrer itself untouched.
    copy.Properties.front().Name = "Aim";
    ASSERT_NE(copy.FindProperty("aim"), nullptr);
    EXPECT_EQ(copy.FindProperty("aim"), &copy.Properties.front()) << "the copy's own, not the original's";
    EXPECT_EQ(copy.FindProperty("Target"), nullptr);
    EXPECT_EQ(TReferrer::StaticClass()->FindProperty("Aim"), nullptr);
}

TEST(ClassRegistry, FindsClassesByNameAndTheirModule) {
    RegisterClass(TReferrer::StaticClass());
    RegisterClass(TReferrer::StaticClass()); // twice is harmless
    EXPECT_EQ(GetClass("treferrer"), TReferrer::StaticClass());
    EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);

    // A static variable lies in the module that defines it, so its address identifies this
    // program. A local variable would lie on the stack, outside any module's image.
    static int anchor = 0;
    EXPECT_EQ(FindClassHInstance(TReferrer::StaticClass()), FindHInstance(&anchor))
        << "a class defined here belongs to this program's module";
    EXPECT_NE(FindClassHInstance(TComponent::StaticClass()), FindHInstance(&anchor))
        << "the platform's classes belong to the platform library";

    // One call undoes both registrations above and keeps TReferrer from staying registered for
    // tests that run later in the same process.
    UnRegisterModuleClasses(FindHInstance(&anchor));
    EXPECT_EQ(GetClass("TReferrer"), nullptr);
}
