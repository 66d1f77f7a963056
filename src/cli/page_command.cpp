/*
 * Turns a page model's layout into a CLI11 sub-command and runs the page from it. The constructor
 * binds each file field and visible option to storage in texts_ or switches_, and --seed and
 * --threads to strings. Execute() first calls Apply(), which copies into the page only the values
 * counted on the command line, so anything not given keeps the page's own value; then it runs Read
 * Data and Run with ConsoleDialogs and a terminal or silent Progress, turning their results into
 * an exit status. WithPlots() binds plot options straight into a PlotExportOptions shared with the
 * page's plot sink.
 */
#include "cli/page_command.h"

#include <optional>
#include <vector>

namespace dravina {

namespace {

// Help text for an option: CommandLineHelp when set, else the caption, plus the initial value.
std::string Describe(const OptionSpec& option) {
  std::string text = option.CommandLineHelp.empty() ? option.Caption : option.CommandLineHelp;
  switch (option.Kind) {
    case OptionKind::Switch:
      text += std::get<bool>(option.Initial) ? " (default: on)" : " (default: off)";
      break;
    case OptionKind::Choice: {
      const int selected = std::get<int>(option.Initial);
      // A default index outside the choice list adds no default to the help.
      if (selected >= 0 && static_cast<std::size_t>(selected) < option.Choices.size())
        text += " (default: " + option.Choices[static_cast<std::size_t>(selected)].Id + ")";
      break;
    }
    case OptionKind::Text:
      // An empty initial text shows no default.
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

PageCommand::PageCommand(CLI::App& parent, PageModel page)
    : page_(std::move(page)), app_(parent.add_subcommand(page_.name(), page_.layout().Summary)) {
  const PageLayout& layout = page_.layout();
  // Options are registered in the order inputs, subset, outputs, options; Apply() reads them back
  // in the same order.
  for (const auto& field : layout.Inputs) AddFileOption(field.Name, field.Caption);
  if (layout.Subset) AddFileOption(layout.Subset->Name, layout.Subset->Caption);
  for (const auto& field : layout.Outputs) AddFileOption(field.Name, field.Caption);
  for (const auto& option : layout.Options)
    if (!option.CommandLineHidden) AddPageOption(option);
  if (layout.UsesSeed)
    app_->add_option("--" + std::string(kSeedField.Name), seed_,
                     "Start the random generators from N (default: the clock); "
                     "runs with the same seed and data give identical reports")
        ->type_name("N");
  if (layout.UsesThreads)
    app_->add_option("--" + std::string(kThreadsField.Name), threads_,
                     "Threads for the resampling loops (default: every core)")
        ->type_name("N");

  app_->add_flag("--check", check_, "Read the data only (Read Data) and stop");
  app_->add_flag("--force", force_, "Overwrite existing output files without asking");
  app_->add_flag("--quiet", quiet_, "No progress bar and no message at the end");
}

PageCommand& PageCommand::WithPlots(std::shared_ptr<PlotExportOptions> plots) {
  plots_ = std::move(plots);
  PictureSize& size = plots_->Size;
  // The size options write straight into plots_->Size; default_val shows its current values in the
  // help.
  CLI::Option* dir = app_->add_option("--plots", plots_->Dir,
                                      "Write the plots of the run into DIR: each as PNG and SVG "
                                      "pictures and its data as CSV")
                         ->type_name("DIR");
  app_->add_option("--plot-width", size.WidthMm, "Width of the pictures in millimetres")
      ->check(CLI::Range(kMinPictureMm, kMaxPictureMm))
      ->default_val(size.WidthMm)
      ->type_name("MM")
      ->needs(dir);
  app_->add_option("--plot-height", size.HeightMm, "Height of the pictures in millimetres")
      ->check(CLI::Range(kMinPictureMm, kMaxPictureMm))
      ->default_val(size.HeightMm)
      ->type_name("MM")
      ->needs(dir);
  app_->add_option("--dpi", size.Dpi, "Resolution of the PNG pictures in dots per inch")
      ->check(CLI::Range(kMinPictureDpi, kMaxPictureDpi))
      ->default_val(size.Dpi)
      ->type_name("N")
      ->needs(dir);
  return *this;
}

void PageCommand::AddFileOption(const std::string& name, const std::string& caption) {
  // texts_[name] creates the entry CLI11 writes into; std::map keeps element references valid as
  // entries are added.
  app_->add_option("--" + name, texts_[name], caption)->type_name("FILE");
}

void PageCommand::AddPageOption(const OptionSpec& option) {
  const std::string flag = "--" + option.Name;
  switch (option.Kind) {
    case OptionKind::Switch:
      // The "!" makes --no-NAME set the same bool to false.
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

Status PageCommand::Apply() {
  const PageLayout& layout = page_.layout();
  // Counting occurrences is what separates "not given" from a value equal to the default.
  auto given = [this](const std::string& name) { return app_->count("--" + name) > 0; };
  auto apply_file = [&](const std::string& name) {
    if (given(name)) page_.values().SetFileByName(name, texts_[name]);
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
        page_.values().SetOptionByName(option.Name, switches_[option.Name]);
        break;
      case OptionKind::Choice: {
        const std::string given_id = CLI::detail::to_lower(texts_[option.Name]);
        // IsMember has already ensured exactly one id can match.
        for (std::size_t i = 0; i < option.Choices.size(); ++i)
          if (CLI::detail::to_lower(option.Choices[i].Id) == given_id)
            page_.values().SetOptionByName(option.Name, static_cast<int>(i));
        break;
      }
      case OptionKind::Text:
      case OptionKind::File:
        page_.values().SetOptionByName(option.Name, texts_[option.Name]);
        break;
    }
    // Giving an option also sets the option named by Enables to true.
    if (!option.Enables.empty()) page_.values().SetOptionByName(option.Enables, true);
  }
  // Runs after every option is copied; a refusal carries the field name that Execute() prints as
  // "--field".
  Result<RunSettings> settings = ParseRunSettings(seed_, threads_);
  if (!settings) return settings.status();
  page_.settings() = *settings;
  return Status::Ok();
}

int PageCommand::Execute(Console& console) {
  // A usage error ends with kExitUsage before any file is read.
  if (Status refused = Apply(); !refused) {
    console.Err << "error: --" << refused.detail().Field << ": " << refused.text()
                << "\nRun with --help for more information.\n";
    return kExitUsage;
  }
  if (plots_ && !plots_->Dir.empty()) {
    // A size the pictures cannot have is refused before the analysis runs.
    if (Status s = CheckPictureSize(plots_->Size); !s) {
      console.Err << "error: " << s.text() << std::endl;
      return kExitUsage;
    }
  }
  ConsoleDialogs dialogs(console, quiet_, force_);
  const StepResult read = page_.ReadData(dialogs);
  // A Read Data that does not finish, or --check, ends here with that step's status.
  if (read != StepResult::Done || check_) return ExitStatus(read);

  std::optional<TerminalProgress> bar;
  NullProgress silent;
  // The bar is drawn only on a terminal error stream and without --quiet; otherwise NullProgress
  // takes the steps.
  if (console.ErrorIsTerminal && !quiet_) bar.emplace(console.Err);
  Progress& progress = bar ? static_cast<Progress&>(*bar) : silent;
  const int status = ExitStatus(page_.Run(dialogs, progress));
  // A successful run whose plot sink reported a failure ends with kExitFailed.
  return status == kExitSuccess && plots_ && plots_->Failed ? kExitFailed : status;
}

PageCommand& CommandLine::AddPage(PageModel page) {
  page.SetClock(clock_);
  // The reference is taken before the unique_ptr is handed to Add; the object itself is not moved,
  // so the reference still points at it.
  auto command = std::make_unique<PageCommand>(app_, std::move(page));
  PageCommand& added = *command;
  Add(std::move(command));
  return added;
}

}  // namespace dravina
