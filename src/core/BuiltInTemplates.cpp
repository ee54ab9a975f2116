/*
 * Holds the README and agent-note texts of the built-in templates as constants and assembles them,
 * with their folder names, into one list that builtIns hands out by reference. The texts are plain
 * data: nothing here writes to disk.
 */
#include "core/BuiltInTemplates.hpp"

namespace stackyard::Templates {

namespace {

// The bullets name the same folders as the "notes" entry in builtIns, so the two change together.
const char* const kNotesReadme =
    "# Notes\n"
    "\n"
    "A place for one piece of thinking: notes, drafts and the material behind them.\n"
    "\n"
    "- `in/` \u2014 sources, references and anything you collect\n"
    "- `out/` \u2014 drafts and finished pieces\n"
    "\n"
    "This folder came from the Notes template in Stackyard. Change the template\n"
    "in Stackyard \u2192 Settings \u2192 Templates.\n";

const char* const kCodeReadme =
    "# Project name\n"
    "\n"
    "What this project is, in a sentence or two.\n"
    "\n"
    "## Getting started\n"
    "\n"
    "How to build, run and test it.\n";

const char* const kCodeAgents =
    "# Notes for coding agents\n"
    "\n"
    "- Read the README and the existing code before changing anything.\n"
    "- Follow the conventions already in the project.\n"
    "- Keep changes small and easy to review.\n"
    "- Ask before adding dependencies.\n"
    "- Never commit secrets.\n";

// An import line: Claude Code reads AGENTS.md through it, so the notes for agents are kept in one
// file only.
const char* const kCodeClaude = "@AGENTS.md\n";

const char* const kVideoReadme =
    "# Video\n"
    "\n"
    "- `footage/` \u2014 camera and screen recordings\n"
    "- `audio/` \u2014 voice-over, music and sound\n"
    "- `exports/` \u2014 rendered cuts\n"
    "\n"
    "New projects get a `.gitignore` that keeps large video files out of Git.\n";

}  // namespace

const std::vector<Template>& builtIns() {
    // Built on the first call, and only once even when several threads call; the reference stays
    // valid until the program exits.
    static const std::vector<Template> templates = {
        {.id = "notes", .name = "Notes", .folders = {"in", "out"}, .files = {{"README.md", kNotesReadme}}},
        {.id = "code",
         .name = "Code",
         .folders = {},
         .files = {{"README.md", kCodeReadme}, {"AGENTS.md", kCodeAgents}, {"CLAUDE.md", kCodeClaude}}},
        {.id = "video",
         .name = "Video",
         .folders = {"footage", "audio", "exports"},
         .files = {{"README.md", kVideoReadme}}},
    };
    return templates;
}

}  // namespace stackyard::Templates
