#include "cli/page_command.h"

#include <optional>
#include <vector>

namespace dravina {

namespace {

std::string Describe(const OptionSpec& option) {
  std::string text = option.command_line_help.empty() ? option.caption : option.command_line_help;
  switch (option.kind) {
    case OptionKind::Switch:
      text += std::get<bool>(option.initial) ? " (default: on)" : " (default: off)";
      break;
    case OptionKind::Choice: {
      const int selected = std::get<int>(option.initial);
      if (selected >= 0 && static_cast<std::size_t>(selected) < option.choices.size())
        text += " (default: " + option.choices[static_cast<std::size_t>(selected)].id + ")";
      break;
    }
    case OptionKind::Text:
      if (!std::get<std::string>(option.initial).empty())
        text += " (default: " + TrimBlanks(std::get<std::string>(option.initial)) + ")";
      break;
    case OptionKind::File:
      break;
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------- PageCommand

PageCommand::PageCommand(CLI::App& parent, PageModel page, const std::string& description)
    : page_(std::move(page)), app_(parent.add_subcommand(page_.name(), description)) {
  const PageLayout& layout = page_.layout();
  for (const auto& field : layout.inputs) AddFileOption(field.name, field.caption);
  if (layout.subset) AddFileOption(layout.subset->name, layout.subset->caption);
  for (const auto& field : layout.outputs) AddFileOption(field.name, field.caption);
  for (const auto& option : layout.options)
    if (!option.command_line_hidden) AddPageOption(option);

  app_->add_flag("--check", check_, "Read the data only (Read Data) and stop");
  app_->add_flag("--force", force_, "Overwrite existing output files without asking");
  app_->add_flag("--quiet", quiet_, "No progress bar and no message at the end");
}

void PageCommand::AddFileOption(const std::string& name, const std::string& caption) {
  app_->add_option("--" + name, texts_[name], caption)->type_name("FILE");
}

void PageCommand::AddPageOption(const OptionSpec& option) {
  const std::string flag = "--" + option.name;
  switch (option.kind) {
    case OptionKind::Switch:
      app_->add_flag(flag + ",!--no-" + option.name, switches_[option.name], Describe(option));
      break;
    case OptionKind::Choice: {
      std::vector<std::string> ids;
      for (const auto& item : option.choices) ids.push_back(item.id);
      app_->add_option(flag, texts_[option.name], Describe(option))
          ->check(CLI::IsMember(ids, CLI::ignore_case))
          ->type_name("ITEM");
      break;
    }
    case OptionKind::Text:
      app_->add_option(flag, texts_[option.name], Describe(option))
          ->type_name(option.command_line_type.empty() ? "TEXT" : option.command_line_type);
      break;
    case OptionKind::File:
      app_->add_option(flag, texts_[option.name], Describe(option))
          ->type_name(option.command_line_type.empty() ? "FILE" : option.command_line_type);
      break;
  }
}

PageCommand& PageCommand::WithSeed() {
  seed_option_ = app_->add_option("--seed", seed_,
                                  "Start the random generators from N (default: the clock); "
                                  "runs with the same seed and data give identical reports")
                     ->check(CLI::Range(static_cast<std::uint64_t>(0), static_cast<std::uint64_t>(4294967295u)))
                     ->type_name("N");
  return *this;
}

PageCommand& PageCommand::WithThreads() {
  threads_option_ = app_->add_option("--threads", threads_, "Threads for the resampling loops")
                        ->check(CLI::Range(1, kMaxThreads))
                        ->type_name("N");
  return *this;
}

void PageCommand::Apply() {
  const PageLayout& layout = page_.layout();
  auto given = [this](const std::string& name) { return app_->count("--" + name) > 0; };
  auto apply_file = [&](const std::string& name) {
    if (given(name)) page_.values().SetFile(name, texts_[name]);
  };
  for (const auto& field : layout.inputs) apply_file(field.name);
  if (layout.subset) apply_file(layout.subset->name);
  for (const auto& field : layout.outputs) apply_file(field.name);

  for (const auto& option : layout.options) {
    if (option.command_line_hidden) continue;
    const bool set = option.kind == OptionKind::Switch
                         ? app_->count("--" + option.name) + app_->count("--no-" + option.name) > 0
                         : given(option.name);
    if (!set) continue;
    switch (option.kind) {
      case OptionKind::Switch:
        page_.values().SetOption(option.name, switches_[option.name]);
        break;
      case OptionKind::Choice: {
        const std::string given_id = CLI::detail::to_lower(texts_[option.name]);
        for (std::size_t i = 0; i < option.choices.size(); ++i)
          if (CLI::detail::to_lower(option.choices[i].id) == given_id)
            page_.values().SetOption(option.name, static_cast<int>(i));
        break;
      }
      case OptionKind::Text:
      case OptionKind::File:
        page_.values().SetOption(option.name, texts_[option.name]);
        break;
    }
    if (!option.enables.empty()) page_.values().SetOption(option.enables, true);
  }
  if (seed_option_ && seed_option_->count() > 0) page_.settings().seed = seed_;
  if (threads_option_ && threads_option_->count() > 0) page_.settings().threads = threads_;
}

int PageCommand::Execute(Console& console) {
  Apply();
  ConsoleDialogs dialogs(console, quiet_, force_);
  const StepResult read = page_.ReadData(dialogs);
  if (read != StepResult::Done || check_) return ExitStatus(read);

  std::optional<TerminalProgress> bar;
  NullProgress silent;
  if (console.error_is_terminal && !quiet_) bar.emplace(console.err);
  Progress& progress = bar ? static_cast<Progress&>(*bar) : silent;
  return ExitStatus(page_.Run(dialogs, progress));
}

PageCommand& CommandLine::AddPage(PageModel page, const std::string& description) {
  auto command = std::make_unique<PageCommand>(app_, std::move(page), description);
  PageCommand& added = *command;
  Add(std::move(command));
  return added;
}

}  // namespace dravina
