#include "cli/page_command.h"

#include <optional>
#include <vector>

namespace dravina {

namespace {

std::string Describe(const OptionSpec& option) {
  std::string text = option.CommandLineHelp.empty() ? option.Caption : option.CommandLineHelp;
  switch (option.Kind) {
    case OptionKind::Switch:
      text += std::get<bool>(option.Initial) ? " (default: on)" : " (default: off)";
      break;
    case OptionKind::Choice: {
      const int selected = std::get<int>(option.Initial);
      if (selected >= 0 && static_cast<std::size_t>(selected) < option.Choices.size())
        text += " (default: " + option.Choices[static_cast<std::size_t>(selected)].Id + ")";
      break;
    }
    case OptionKind::Text:
      if (!std::get<std::string>(option.Initial).empty())
        text += " (default: " + TrimBlanks(std::get<std::string>(option.Initial)) + ")";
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
  for (const auto& field : layout.Inputs) AddFileOption(field.Name, field.Caption);
  if (layout.Subset) AddFileOption(layout.Subset->Name, layout.Subset->Caption);
  for (const auto& field : layout.Outputs) AddFileOption(field.Name, field.Caption);
  for (const auto& option : layout.Options)
    if (!option.CommandLineHidden) AddPageOption(option);

  app_->add_flag("--check", check_, "Read the data only (Read Data) and stop");
  app_->add_flag("--force", force_, "Overwrite existing output files without asking");
  app_->add_flag("--quiet", quiet_, "No progress bar and no message at the end");
}

void PageCommand::AddFileOption(const std::string& name, const std::string& caption) {
  app_->add_option("--" + name, texts_[name], caption)->type_name("FILE");
}

void PageCommand::AddPageOption(const OptionSpec& option) {
  const std::string flag = "--" + option.Name;
  switch (option.Kind) {
    case OptionKind::Switch:
      app_->add_flag(flag + ",!--no-" + option.Name, switches_[option.Name], Describe(option));
      break;
    case OptionKind::Choice: {
      std::vector<std::string> ids;
      for (const auto& item : option.Choices) ids.push_back(item.Id);
      app_->add_option(flag, texts_[option.Name], Describe(option))
          ->check(CLI::IsMember(ids, CLI::ignore_case))
          ->type_name("ITEM");
      break;
    }
    case OptionKind::Text:
      app_->add_option(flag, texts_[option.Name], Describe(option))
          ->type_name(option.CommandLineType.empty() ? "TEXT" : option.CommandLineType);
      break;
    case OptionKind::File:
      app_->add_option(flag, texts_[option.Name], Describe(option))
          ->type_name(option.CommandLineType.empty() ? "FILE" : option.CommandLineType);
      break;
  }
}

PageCommand& PageCommand::WithSeed() {
  seed_option_ = app_->add_option("--seed", seed_,
                                  "Start the random generators from N (default: the clock); "
                                  "runs with the same seed and data give identical reports")
                     ->check(CLI::Range(static_cast<std::uint64_t>(0),
                                        static_cast<std::uint64_t>(4294967295u)))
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
  for (const auto& field : layout.Inputs) apply_file(field.Name);
  if (layout.Subset) apply_file(layout.Subset->Name);
  for (const auto& field : layout.Outputs) apply_file(field.Name);

  for (const auto& option : layout.Options) {
    if (option.CommandLineHidden) continue;
    const bool set = option.Kind == OptionKind::Switch
                         ? app_->count("--" + option.Name) + app_->count("--no-" + option.Name) > 0
                         : given(option.Name);
    if (!set) continue;
    switch (option.Kind) {
      case OptionKind::Switch:
        page_.values().SetOption(option.Name, switches_[option.Name]);
        break;
      case OptionKind::Choice: {
        const std::string given_id = CLI::detail::to_lower(texts_[option.Name]);
        for (std::size_t i = 0; i < option.Choices.size(); ++i)
          if (CLI::detail::to_lower(option.Choices[i].Id) == given_id)
            page_.values().SetOption(option.Name, static_cast<int>(i));
        break;
      }
      case OptionKind::Text:
      case OptionKind::File:
        page_.values().SetOption(option.Name, texts_[option.Name]);
        break;
    }
    if (!option.Enables.empty()) page_.values().SetOption(option.Enables, true);
  }
  if (seed_option_ && seed_option_->count() > 0) page_.settings().Seed = seed_;
  if (threads_option_ && threads_option_->count() > 0) page_.settings().Threads = threads_;
}

int PageCommand::Execute(Console& console) {
  Apply();
  ConsoleDialogs dialogs(console, quiet_, force_);
  const StepResult read = page_.ReadData(dialogs);
  if (read != StepResult::Done || check_) return ExitStatus(read);

  std::optional<TerminalProgress> bar;
  NullProgress silent;
  if (console.ErrorIsTerminal && !quiet_) bar.emplace(console.Err);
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
