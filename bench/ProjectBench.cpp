// check over a whole project, as whole processes of the built program, on a generated tree of
// 1,000 modules (WriteProjectTree): with one worker, with a worker for each processor the
// program may use, and each module checked alone by a run of its own, one after another (what
// a build that checks each module pays). Wall time, as a person waits.
//
//   BM_CheckProject/1      check TREE -j 1
//   BM_CheckProject/0      check TREE (as many workers as usable processors)
//   BM_CheckEachModule     check MODULE for each module of the tree, in turn
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int Modules = 1000;

// The tree, written once for every benchmark of the run, and removed at the end.
class TTree {
public:
    TTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brelt-project-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        FFolder = pattern;
        WriteProjectTree(FFolder, Modules);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FFolder))
            if (entry.path().extension() == ".dfm")
                FModules.push_back(entry.path().string());
    }
    ~TTree() {
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }
    const std::string& Folder() const { return FFolder; }
    const std::vector<std::string>& ModuleFiles() const { return FModules; }

private:
    std::string FFolder;
    std::vector<std::string> FModules;
};

const TTree& Tree() {
    static const TTree tree;
    return tree;
}

// Runs the program to its end, its output thrown away; the exit status of a check that found
// problems (1) is no failure here.
void RunDesigner(std::vector<std::string> args) {
    args.insert(args.begin(), BRELT_DESIGNER_PATH);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + args.front());
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
        throw std::runtime_error("check failed on the tree");
}

void BM_CheckProject(benchmark::State& state) {
    const TTree& tree = Tree();
    std::vector<std::string> args{"check", tree.Folder()};
    if (state.range(0) > 0)
        args.insert(args.end(), {"-j", std::to_string(state.range(0))});
    for (auto _ : state)
        RunDesigner(args);
    state.SetItemsProcessed(state.iterations() * Modules);
}

void BM_CheckEachModule(benchmark::State& state) {
    const TTree& tree = Tree();
    for (auto _ : state)
        for (const std::string& module : tree.ModuleFiles())
            RunDesigner({"check", module});
    state.SetItemsProcessed(state.iterations() * Modules);
}

} // namespace

BENCHMARK(BM_CheckProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckEachModule)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
