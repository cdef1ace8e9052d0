#pragma once
// A picture as a module holds it: the environment writes a glyph, an icon or a picture as its
// own binary form (Glyph.Data = {...}), which the host does not decode; it is held as read and
// written back the same. TBitmap and TIcon are graphics; a TPicture holds one of any kind,
// its Data naming the kind before the graphic's own.
#include "platform/classes/Persistent.h"

#include <string>
#include <string_view>

class TGraphic : public TPersistent {
    BRELT_CLASS(TGraphic)

    TGraphic() = default;

    const std::string& Data() const { return FData; }
    void SetData(std::string_view data) { FData = data; }
    bool HasData() const { return !FData.empty(); }

    void Assign(const TPersistent& source) override;

private:
    std::string FData;
};

class TIcon : public TGraphic {
    BRELT_CLASS(TIcon)

    TIcon() = default;
};

class TPicture : public TGraphic {
    BRELT_CLASS(TPicture)

    TPicture() = default;
};
