#pragma once
// Creating a form of a class with a description. A constructor cannot read the description
// (the derived part does not exist yet), so creation has two phases: construct, then read the
// description into the form and call AfterConstruction. When reading raises, the form is
// freed and the error propagates. A TForm built in code needs neither: construct it.
#include "platform/forms/FormLoader.h"
#include "platform/vcl/Form.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// A form that the caller holds; its description is the resource named after its class.
template <class T> std::unique_ptr<T> CreateForm() {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm creates forms");
    auto form = std::make_unique<T>(nullptr);
    InitInheritedComponent(*form);
    form->AfterConstruction();
    return form;
}

// A form that owner holds and frees.
template <class T> T& CreateForm(TComponent& owner) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm creates forms");
    auto form = std::make_unique<T>(&owner);
    InitInheritedComponent(*form);
    form->AfterConstruction();
    return *form.release();
}

// As CreateForm, from a description given as text (scripts, tests).
template <class T> std::unique_ptr<T> CreateFormFromText(std::string_view text, const std::string& fileName) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm creates forms");
    auto form = std::make_unique<T>(nullptr);
    LoadComponentFromText(*form, text, fileName);
    form->AfterConstruction();
    return form;
}
