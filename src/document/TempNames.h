#pragma once
// The names of the files the program writes into its temporary folder, in
// one place: the writers take them from here, and a run that takes over the
// folder of a run that never reached its end removes whatever matches them.
// No Qt here.
#include <cstdio>
#include <string>
#include <vector>

namespace temp_names {

// Every snapshot, history step, row file and tile temporary starts so, and
// so does a snapshot written aside under its name + ".part".
inline constexpr char kPrefix[] = "tvk_";

// History step n (n = -1: the background row file).
inline std::string Snapshot(int n) { return std::string(kPrefix) + "temp_" + std::to_string(n) + ".tmp"; }

// Frame n of the capture test loop: "test" and six digits.
inline std::string TestFrame(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "test%06d.jpg", n);
  return name;
}

// Patterns of all of the above, and of the image writer's temporaries:
// codecs::WriteAside writes "." + its target's name + ".lumarc-save-XXXXXX"
// beside the target (a long name cut at its end), so a tile temporary or test
// frame killed mid-write leaves one.
inline std::vector<std::string> Leftovers() {
  const std::string prefix = kPrefix;
  const std::string frame = "test[0-9][0-9][0-9][0-9][0-9][0-9].jpg";
  const std::string aside = ".lumarc-save-??????";
  std::vector<std::string> patterns{prefix + "*", frame};
  for (const std::string& target : {prefix + "*", frame}) patterns.push_back(std::string(".").append(target) + aside);
  return patterns;
}

}  // namespace temp_names
