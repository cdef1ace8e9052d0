#pragma once
// What the live-dataset tests share: components written as modules write them, and the
// throwaway PostgreSQL server that the ctest fixture PgCluster runs.
#include "platform/forms/FormTree.h"

#include <string>

// A module whose body is the given component text, as the parser reads it: its first child is
// the component.
TFormTree WrittenComponent(const std::string& componentText);

// The test cluster, from the state file the fixture writes. Raises std::runtime_error, which
// fails the test, when the cluster is not running.
struct TPgCluster {
    std::string Folder; // the socket's folder: the host to give libpq
    std::string ShopPassword;
    std::string OtherPassword;
    std::string AdminPassword;

    static const TPgCluster& Get();
};

// The text of a connection with %F replaced by the cluster's socket folder and %P by the shop
// user's password.
std::string FilledFromCluster(std::string text);
