#pragma once
// Ordered lists of strings. TStrings is the interface controls expose (a combo box's Items);
// TStringList is the plain list. Text is every line followed by "\n"; assigning Text splits on
// "\n" and "\r\n". Indexes out of range raise EListError.
//
// Lists assigned from one another share their lines until one of them changes, so that a
// dialog can hand one list of a hundred thousand field names to a dozen combo boxes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TStrings {
public:
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(Values().size()); }
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void Put(int index, std::string value);

    // Room for that many lines, so that adding them one by one moves none.
    void SetCapacity(int capacity);
    int Add(std::string value);
    void Insert(int index, std::string value);
    void Delete(int index);
    void Clear();
    void Assign(const TStrings& source);
    // Every line at once, with one OnChange.
    void SetValues(std::vector<std::string> lines);
    // Case-sensitive search; -1 when absent.
    int IndexOf(const std::string& value) const;

    std::string Text() const;
    void SetText(const std::string& text);

    const std::vector<std::string>& Values() const { return FLines ? *FLines : NoLines(); }
    auto begin() const { return Values().begin(); }
    auto end() const { return Values().end(); }

    // Called after every change, so that an owner (a combo box) can mirror the list.
    std::function<void()> OnChange;

protected:
    void Changed();
    void CheckIndex(int index, bool allowEnd) const;
    // The lines to change: this list's own, copied first when another list shares them.
    std::vector<std::string>& Lines();

private:
    static const std::vector<std::string>& NoLines();

    std::shared_ptr<std::vector<std::string>> FLines; // null when empty
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) { Lines().assign(lines); }
};
