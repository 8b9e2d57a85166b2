/*
 * Turns subcommand bits into the words a user types and back, from one table that is scanned in
 * order. The table's order is also the order in which subcommandList puts the names.
 */
#include "subcommands.h"

#include <vector>

#include "listed_words.h"

namespace command_line {
namespace {

struct SubcommandName {
  Subcommand subcommand;
  const char *name;
};

constexpr SubcommandName kSubcommandNames[] = {
    {kToSource, "to-source"}, {kToPng, "to-png"},  {kPreview, "preview"}, {kShow, "show"},
    {kUpdate, "update"},      {kText, "text"},     {kClear, "clear"},     {kSleep, "sleep"},
    {kImage, "image"},        {kDoctor, "doctor"}, {kClean, "clean"},     {kShowUrl, "show-url"},
    {kGreyCard, "grey-card"}, {kStatus, "status"},
};

}  // namespace

const char *subcommandName(Subcommand subcommand) {
  for (const SubcommandName &row : kSubcommandNames) {
    if (row.subcommand == subcommand) return row.name;
  }
  // kNoSubcommand and combinations of bits equal no row, so they have the empty name.
  return "";
}

Subcommand subcommandNamed(const std::string &word, Subcommands among) {
  for (const SubcommandName &row : kSubcommandNames) {
    // A name outside `among` counts as unknown: with kEpdSubcommands the word "to-png" gives
    // kNoSubcommand.
    if ((row.subcommand & among) != 0 && word == row.name) return row.subcommand;
  }
  return kNoSubcommand;
}

std::string subcommandList(Subcommands among) {
  std::vector<std::string> names;
  for (const SubcommandName &row : kSubcommandNames) {
    if ((row.subcommand & among) != 0) names.push_back(row.name);
  }
  return listed(names, "and");
}

}  // namespace command_line
