#pragma once
// The maker's and the program's names, and the message titles built from
// them that several parts of the program show. Kept here once.

namespace rotalyx::product {

inline constexpr char kMaker[] = "Quorvel SoftWare";
inline constexpr char kProgram[] = "The Rotalyx Machine II";
inline constexpr char kMakerProgramTitle[] = "Quorvel SoftWare - The Rotalyx Machine II";
inline constexpr char kWoopsTitle[] = "Quorvel SoftWare - Woops!";
inline constexpr char kDynoTestResultsTitle[] = "The Rotalyx Machine II ~ Dyno Test Results";

}  // namespace rotalyx::product
