/*
 * Turns settings text into an ordered list, checking each line against those before it.
 */
#include "platform/packages/PackageOptions.h"

TPackageOptions ReadPackageOptions(std::string_view bytes, const std::string& source) {
    TResourceTextReader reader(bytes, "PACKAGEOPTIONS", source);
    TPackageOptions options;
    while (!reader.AtEnd()) {
        std::string_view line = reader.ReadLine("a setting");
        // Tested after the read, so Fail names the line of the 257th setting.
        if (options.Settings.size() == MaxPackageOptions)
            reader.Fail("more than " + std::to_string(MaxPackageOptions) + " settings");
        options.Settings.push_back(reader.ParseSetting(line, options.Settings));
    }
    return options;
}
