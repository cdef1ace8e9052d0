#include "host/document/DesignSession.h"

#include "host/document/ModuleSaver.h"
#include "host/document/PropertySnapshot.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/RegularFile.h"

TDesignSession::TDesignSession(const std::string& path, const std::vector<std::string>& others,
                               const TLiveSettings& live)
    : FPath(path), FModules(std::make_unique<TModuleSet>(path, others, live)), FDocument(&FModules->Edited()),
      FVersion(FDocument->Version()) {
    FDocument->Designer()->OnModified = [this] { SetModified(true); };
}

TDesignSession::~TDesignSession() { FDocument->Designer()->OnModified = nullptr; }

void TDesignSession::Change(const std::vector<TComponent*>& components, const std::function<void()>& change) {
    std::vector<std::vector<TLeafValue>> before;
    for (TComponent* component : components)
        before.push_back(SnapshotComponent(*component));
    auto keep = [&] {
        for (std::size_t i = 0; i < components.size(); ++i)
            WriteChangedLeaves(FDocument->Editor(), FDocument->Designer()->GetComponentName(components[i]), before[i],
                               SnapshotComponent(*components[i]));
        if (OnChanged)
            OnChanged();
    };
    try {
        change();
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

void TDesignSession::Save(bool overwrite) {
    // Modified with the text as the file holds it (a value changed and changed back, or a
    // dialog's OK with nothing changed): the file stays as it is, its inode, time and other
    // hard links too.
    const std::string& text = Text();
    if (text.size() == FVersion.Size && FileContentHash(text) == FVersion.ContentHash) {
        SetModified(false);
        return;
    }
    Write(FPath, overwrite ? nullptr : &FVersion);
}

void TDesignSession::SaveAs(const std::string& path) {
    Write(path, nullptr);
    FPath = path;
}

void TDesignSession::Write(const std::string& path, const TFileVersion* expected) {
    // What the next save compares with: the file as this one left it.
    TFileVersion saved;
    SaveTextFileAtomically(path, FDocument->Editor().Data(), expected, &saved);
    FVersion = saved;
    SetModified(false);
}

void TDesignSession::SetModified(bool modified) {
    FModified = modified;
    if (OnChanged)
        OnChanged();
}
