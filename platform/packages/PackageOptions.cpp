#include "platform/packages/PackageOptions.h"

#include "platform/classes/TypeInfo.h"

std::string TPackageOptions::Value(std::string_view key) const {
    for (const auto& [k, v] : Settings)
        if (SameText(k, std::string(key)))
            return v;
    return "";
}

TPackageOptions ReadPackageOptions(std::string_view bytes, const std::string& source) {
    TResourceTextReader reader(bytes, "PACKAGEOPTIONS", source);
    TPackageOptions options;
    while (!reader.AtEnd()) {
        std::string_view line = reader.ReadLine("a setting");
        if (options.Settings.size() == MaxPackageOptions)
            reader.Fail("more than " + std::to_string(MaxPackageOptions) + " settings");
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            reader.Fail("expected <key>=<value>, got \"" + std::string(line) + "\"");
        std::string key(line.substr(0, equals));
        if (!IsUnitName(key) || key.find('.') != std::string::npos)
            reader.Fail("\"" + key + "\" is not a key");
        for (const auto& setting : options.Settings)
            if (SameText(setting.first, key))
                reader.Fail("key " + key + " stands twice");
        options.Settings.emplace_back(std::move(key), std::string(line.substr(equals + 1)));
    }
    return options;
}
