// Formula evaluation (CSFunctionEvaluator) against muparser as shipped (optimizer on, one parser
// reused, pow, floor and ceil defined as functions), on the same formulas:
//   mode1  text to value each time: Set_strExpression + Evaluate against SetExpr + Eval;
//   mode2  formulas with variables, compiled once, x and y linked from outside and changed every
//          iteration: EvaluateExistingRPN against Eval.
// Before any timing both must agree within 1e-12 (relative) on a grid of x and y, in both modes;
// otherwise the program stops. Also findDB(RoleInfo, att, 10001) on the sample tables against the
// cached row lookup it makes (for the record, no aim).
#include "Formula/CSFunctionEvaluator.h"
#include "Model/ModelBase.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times two formula evaluators on one table of formulas, after proving that they give the same
// results. main runs the agreement check, then registers a pair of benchmarks per formula for
// parsing from text and, where the formula has variables, a pair for repeated evaluation of a
// compiled form. A last pair compares a database lookup inside a formula with the plain cached
// lookup, if the sample tables open. The benchmarks receive pointers to the table's entries, so
// the table has to live as long as the program.
struct Formula {
    const char* name;
    const char* text;
    bool variables;
};

// A new entry has to parse in both evaluators and give a finite or matching result over the whole
// grid, or the program stops before timing. An entry marked false is left out of mode2.
const Formula kFormulas[] = {
    {"constant_sum", "2 + 3 * 4", false},
    {"constant_group", "(2 + 3) * 4", false},
    {"linear", "x * 2 + y / 3 - 1", true},
    {"hypot", "sqrt(x * x + y * y)", true},
    {"trig", "sin(x) * cos(y) + tan(x / 4)", true},
    {"pow_exp", "pow(x, 2) + exp(y / 10)", true},
    {"floor_ceil", "floor(x / 3) + ceil(y / 3)", true},
    {"logic", "(x > 1) && (y < 5)", true},
    {"log10", "log10(x + 1)", true},
};

// Plain functions with one signature each, because the std versions are overloaded and their bare
// names don't tell DefineFun which one to take.
double power(double base, double exponent) { return std::pow(base, exponent); }
double floorOf(double value) { return std::floor(value); }
double ceilOf(double value) { return std::ceil(value); }

// One muparser parser over x and y.
std::unique_ptr<mu::Parser> makeParser(double* x, double* y)
{
    auto parser = std::make_unique<mu::Parser>();
    // The parser keeps the address, not the value: each Eval reads what x holds at that moment,
    // and the variable has to outlive the parser.
    parser->DefineVar("x", x);
    parser->DefineVar("y", y);
    parser->DefineFun("pow", power);
    parser->DefineFun("floor", floorOf);
    parser->DefineFun("ceil", ceilOf);
    return parser;
}

bool agree(double ours, double theirs)
{
    // NaN never equals itself, so two NaN results are accepted here and a single one counts as a
    // disagreement.
    if (std::isnan(ours) || std::isnan(theirs)) return std::isnan(ours) && std::isnan(theirs);
    // Covers equal infinities, whose difference would be NaN, and two zeros.
    if (ours == theirs) return true;
    // Relative to the larger value: around 100 a gap of 1e-10 passes. Next to an exact 0 only
    // another 0 agrees, since even 1e-20 against 0 exceeds its own limit of 1e-32.
    return std::fabs(ours - theirs) <= 1e-12 * std::max(std::fabs(ours), std::fabs(theirs));
}

// x and y of the grid and of the timed iterations (x / 4 stays below pi / 2 for the tangent).
double gridX(int i) { return 0.25 + 0.5 * (i % 10); }
// y runs from 0.5 to 5.75, so the logic formula sees both sides of y < 5; x ends at 4.75, which
// keeps x / 4 at 1.1875. With periods of 10 and 8, the pairs of a timed run repeat after 40
// iterations.
double gridY(int i) { return 0.5 + 0.75 * (i % 8); }

// Both modes of every formula on the grid; false with a line on standard error at the first
// disagreement.
bool checkAgreement()
{
    double x = 0;
    double y = 0;
    std::unique_ptr<mu::Parser> parser = makeParser(&x, &y);
    for (const Formula& formula : kFormulas) {
        CSFunctionEvaluator textEvaluator;
        CSFunctionEvaluator linkedEvaluator;
        linkedEvaluator.Set_strExpression(formula.text);
        linkedEvaluator.Compile();
        // The linked evaluator and the parser share these two variables, so one assignment per
        // grid point reaches both.
        linkedEvaluator.Set_VariableLink("x", &x, true);
        linkedEvaluator.Set_VariableLink("y", &y, true);
        // The guard covers Eval as well as SetExpr, because muparser parses the text only at the
        // first Eval and reports most errors there.
        try {
            parser->SetExpr(formula.text);
            for (int i = 0; i < 10; ++i) {
                for (int j = 0; j < 8; ++j) {
                    x = gridX(i);
                    y = gridY(j);
                    // The text evaluator is handed a value and not an address, so both variables
                    // are given again at every grid point.
                    textEvaluator.AddVariable({"x", x});
                    textEvaluator.AddVariable({"y", y});
                    textEvaluator.Set_strExpression(formula.text);
                    const bool evaluated = textEvaluator.Evaluate() == 1;
                    const double byText = textEvaluator.Get_dblCurrValue();
                    const bool linked = linkedEvaluator.EvaluateExistingRPN() == 1;
                    const double byLink = linkedEvaluator.Get_dblCurrValue();
                    const double theirs = parser->Eval();
                    if (!evaluated || !linked || !agree(byText, theirs) || !agree(byLink, theirs)) {
                        // 17 significant digits identify a double exactly, so even a difference in
                        // the last bit shows in the message.
                        std::fprintf(stderr, "formula_bench: \"%s\" at x=%g y=%g: %.17g (text), %.17g (linked), muparser %.17g\n",
                                     formula.text, x, y, byText, byLink, theirs);
                        return false;
                    }
                }
            }
        } catch (const mu::Parser::exception_type& error) {
            std::fprintf(stderr, "formula_bench: muparser rejects \"%s\": %s\n", formula.text, error.GetMsg().c_str());
            return false;
        }
    }
    return true;
}

void oursFromText(benchmark::State& state, const Formula* formula)
{
    CSFunctionEvaluator evaluator;
    // Text mode keeps one fixed point, x = 1.75 and y = 2.75, so that the work varies only with
    // the formula.
    evaluator.AddVariable({"x", gridX(3)});
    evaluator.AddVariable({"y", gridY(3)});
    const std::string text = formula->text;
    for (auto _ : state) {
        evaluator.Set_strExpression(text);
        benchmark::DoNotOptimize(evaluator.Evaluate());
        benchmark::DoNotOptimize(evaluator.Get_dblCurrValue());
    }
}

void muparserFromText(benchmark::State& state, const Formula* formula)
{
    double x = gridX(3);
    double y = gridY(3);
    std::unique_ptr<mu::Parser> parser = makeParser(&x, &y);
    const std::string text = formula->text;
    for (auto _ : state) {
        // Setting the text again discards the parser's compiled form, so every Eval has to parse
        // anew, as the other evaluator does in its loop.
        parser->SetExpr(text);
        benchmark::DoNotOptimize(parser->Eval());
    }
}

void oursLinked(benchmark::State& state, const Formula* formula)
{
    double x = 0;
    double y = 0;
    CSFunctionEvaluator evaluator;
    evaluator.Set_strExpression(formula->text);
    // Compilation happens once, before the loop; each iteration then only writes the linked
    // variables and runs the stored form.
    evaluator.Compile();
    evaluator.Set_VariableLink("x", &x, true);
    evaluator.Set_VariableLink("y", &y, true);
    int i = 0;
    for (auto _ : state) {
        x = gridX(i);
        y = gridY(i);
        ++i;
        benchmark::DoNotOptimize(evaluator.EvaluateExistingRPN());
        benchmark::DoNotOptimize(evaluator.Get_dblCurrValue());
    }
}

void muparserLinked(benchmark::State& state, const Formula* formula)
{
    double x = 0;
    double y = 0;
    std::unique_ptr<mu::Parser> parser = makeParser(&x, &y);
    // The first Eval compiles the text and later ones reuse the result, so that single parse is
    // spread over all iterations. Both linked loops compute the grid values inside the timing and
    // thus bear the same extra cost.
    parser->SetExpr(formula->text);
    int i = 0;
    for (auto _ : state) {
        x = gridX(i);
        y = gridY(i);
        ++i;
        benchmark::DoNotOptimize(parser->Eval());
    }
}

// The sample databases opened by the persistence service in a fresh writable folder.
bool openSampleTables()
{
    char pattern[] = "/tmp/tower-formula-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    // Without a folder the function reports failure, and main then leaves out only the findDB
    // pair.
    if (!folder) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TOWER_SAMPLE_ASSETS);
    files->setWritablePath(std::string(folder) + "/");
    files->setSearchPaths({"res"});
    return DataBaseService::getInstance() != nullptr;
}

void findDBFormula(benchmark::State& state)
{
    CSFunctionEvaluator evaluator;
    // Both names are declared as variables so that the formula can mention them; their value of 0
    // is not what the result of 100 comes from.
    evaluator.AddVariable({"RoleInfo", 0});
    evaluator.AddVariable({"att", 0});
    evaluator.Set_strExpression("findDB(RoleInfo, att, 10001)");
    // This first run compiles the formula and proves that the row is found. After SkipWithError
    // the loop below makes no iterations, so no return is needed.
    if (evaluator.Evaluate() != 1 || evaluator.Get_dblCurrValue() != 100) state.SkipWithError("findDB does not read 100");
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator.EvaluateExistingRPN());
        benchmark::DoNotOptimize(evaluator.Get_dblCurrValue());
    }
}

void cachedLookup(benchmark::State& state)
{
    DataBaseService* service = DataBaseService::getInstance();
    for (auto _ : state) {
        // The same table, row and column as in the formula, so the difference between the two
        // times is the evaluator's share.
        ModelBase* row = service->findUniqueByProperty("RoleInfo", "id", 10001, nullptr, true);
        benchmark::DoNotOptimize(row ? row->getPropertyValue<int>("att") : 0);
    }
}

} // namespace

// Written out instead of using BENCHMARK_MAIN because the agreement check has to come first and
// the benchmarks are registered from the table at run time.
int main(int argc, char** argv)
{
    if (!checkAgreement()) return 1;
    for (const Formula& formula : kFormulas) {
        benchmark::RegisterBenchmark((std::string("mode1/ours/") + formula.name).c_str(), oursFromText, &formula);
        benchmark::RegisterBenchmark((std::string("mode1/muparser/") + formula.name).c_str(), muparserFromText, &formula);
    }
    for (const Formula& formula : kFormulas) {
        // A formula of constants has nothing to link, so mode2 would measure no change of input.
        if (!formula.variables) continue;
        benchmark::RegisterBenchmark((std::string("mode2/ours/") + formula.name).c_str(), oursLinked, &formula);
        benchmark::RegisterBenchmark((std::string("mode2/muparser/") + formula.name).c_str(), muparserLinked, &formula);
    }
    // A failure here costs only the findDB pair; the formula benchmarks need no database and still
    // run.
    if (openSampleTables()) {
        benchmark::RegisterBenchmark("findDB/formula", findDBFormula);
        benchmark::RegisterBenchmark("findDB/cached_lookup", cachedLookup);
    } else {
        std::fprintf(stderr, "formula_bench: the sample tables cannot be opened; findDB is not timed\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::AutoreleasePool::getInstance()->drain();
    return 0;
}
