#pragma once
// The Help tab: the name and running version with the product's links, the basics, the
// keyboard shortcuts (the summon key as stored), the tour and What's New, and the "SET UP"
// section with the shell alias (unless a `stackyard` is on the PATH already) and the MCP
// settings to copy.
#include <map>

#include "settings/HelpSnippets.hpp"
#include "settings/SettingsSection.hpp"

class QAbstractButton;

namespace stackyard {

struct Tokens;

class HelpSection : public SettingsSection {
    Q_OBJECT
public:
    // `executable`: the program the snippets name. Whether a `stackyard` is on the PATH is
    // looked up once, when the section is made.
    HelpSection(SettingsContext& context, std::string executable, QWidget* parent = nullptr);

    HelpPage& page() { return page_; }
    QAbstractButton* setupHeader() const { return setupHeader_; }
    // A block's Copy button, while the section is open.
    QAbstractButton* copyButton(const std::string& blockID) const;

protected:
    void build(QVBoxLayout* column) override;

private:
    void buildShortcuts(QVBoxLayout* column, const Tokens& tokens, double s);
    void buildTourAndUpdates(QVBoxLayout* column, const Tokens& tokens, double s);
    void buildCommandLine(QVBoxLayout* column, const Tokens& tokens, double s);
    QAbstractButton* makeSetupHeader(bool open, const Tokens& tokens, double s);
    QVBoxLayout* setupBlocks(const Tokens& tokens, double s);
    QVBoxLayout* setupBlock(const HelpSnippets::SetupBlock& setup, const Tokens& tokens);

    SettingsContext& context_;
    std::string executable_;
    bool commandOnPath_ = false;
    HelpPage page_;
    QAbstractButton* setupHeader_ = nullptr;
    QAbstractButton* tour_ = nullptr;
    QAbstractButton* whatsNew_ = nullptr;
    std::map<std::string, QAbstractButton*> copyButtons_;
};

}  // namespace stackyard
