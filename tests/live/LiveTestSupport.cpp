#include "tests/live/LiveTestSupport.h"

#include "platform/forms/FormParser.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

TFormTree WrittenComponent(const std::string& componentText) {
    TFormTree tree = ParseFormText("object Module: TDataModule\n" + componentText + "end\n", "Module.dfm");
    (void)tree->Children.at(0);
    return tree;
}

const TPgCluster& TPgCluster::Get() {
    static const TPgCluster cluster = [] {
        std::ifstream in(BRELT_PG_STATE);
        if (!in)
            throw std::runtime_error("the PostgreSQL test cluster is not running: run these tests through ctest, "
                                     "whose fixture PgCluster starts it (" BRELT_PG_STATE ")");
        std::map<std::string, std::string> values;
        for (std::string line; std::getline(in, line);)
            if (const std::size_t equals = line.find('='); equals != std::string::npos)
                values[line.substr(0, equals)] = line.substr(equals + 1);
        TPgCluster c;
        c.Folder = values["folder"];
        c.ShopPassword = values["shop_password"];
        c.OtherPassword = values["other_password"];
        c.AdminPassword = values["admin_password"];
        return c;
    }();
    return cluster;
}

std::string FilledFromCluster(std::string text) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"%F", TPgCluster::Get().Folder}, {"%P", TPgCluster::Get().ShopPassword}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}
