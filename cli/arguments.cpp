#include "cli/arguments.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

using c_outcome = c_parsedArguments::c_outcome;

c_parsedArguments Wrong(std::string problem)
{
    c_parsedArguments parsed;
    parsed.outcome = c_outcome::Wrong;
    parsed.problem = std::move(problem);
    return parsed;
}

const c_cliOption* FindOption(const c_cliCommand& command, std::string_view name)
{
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [name](const c_cliOption& option) { return name == option.name; });
    return found == command.options.end() ? nullptr : &*found;
}

// "PATH ..." is missing as "PATH".
std::string_view OperandWord(const c_cliOperand& operand)
{
    const std::string_view name = operand.name;
    return name.substr(0, name.find(' '));
}

// Options every command must have and arguments in the numbers it takes.
std::string CountProblem(const c_cliCommand& command, const c_cliArguments& arguments)
{
    for (const c_cliOption& option : command.options) {
        const bool dispensed = option.unlessGiven != nullptr && arguments.Has(option.unlessGiven);
        if (option.required && !dispensed && !arguments.Has(option.name)) {
            return std::string("option '") + option.name + "' is required";
        }
        if (option.onlyWith != nullptr && arguments.Has(option.name) && !arguments.Has(option.onlyWith)) {
            return std::string("option '") + option.name + "' needs '" + option.onlyWith + "'";
        }
    }
    const std::size_t count = arguments.operands.size();
    if (count < command.minOperands) {
        return count < command.operands.size() ? "missing " + std::string(OperandWord(command.operands[count]))
                                               : std::string("missing arguments");
    }
    if (count > command.maxOperands) {
        return "unexpected argument '" + arguments.operands[command.maxOperands] + "'";
    }
    return {};
}

}  // namespace

std::string c_cliArguments::Value(std::string_view option) const
{
    const auto found = options.find(option);
    return found == options.end() ? std::string() : found->second;
}

c_parsedArguments ParseArguments(const c_cliCommand& command, const std::vector<std::string>& args)
{
    c_parsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        const bool isOption = !optionsEnded && arg.starts_with("-");
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && (arg == "--help" || arg == "-h")) {
            parsed.outcome = c_outcome::Help;
            return parsed;
        } else if (isOption && arg.starts_with("--")) {
            const c_cliOption* option = FindOption(command, arg);
            if (option == nullptr) {
                return Wrong("unknown option '" + arg + "'");
            }
            std::string value;
            if (option->value != nullptr) {
                if (index + 1 >= args.size() || args[index + 1].empty()) {
                    return Wrong("option '" + arg + "' needs " + option->value);
                }
                value = args[++index];
            }
            parsed.arguments.options[arg] = std::move(value);
        } else {
            parsed.arguments.operands.push_back(arg);
        }
    }
    std::string problem = CountProblem(command, parsed.arguments);
    return problem.empty() ? parsed : Wrong(std::move(problem));
}
