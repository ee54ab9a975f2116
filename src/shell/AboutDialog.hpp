#pragma once
// The About dialog: the brand mark, the name, the running version, the credits line of links to
// the product's pages, and what ships inside under its own licence; in the app's theme, which it
// follows while open.
#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "core/AppVersion.hpp"
#include "shell/AppMenuModel.hpp"
#include "theme/Tokens.hpp"

class QLabel;

namespace stackyard {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const std::optional<AppVersion>& running, const std::vector<SupportLink>& links,
                QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    // None without links.
    QLabel* creditsLabel() const { return credits_; }
    // Qt, the fonts and the icons, each with its licence.
    QLabel* componentsLabel() const { return components_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTokens(const Tokens& tokens);

    std::string creditsHtml_;
    std::string componentsHtml_;
    QLabel* version_ = nullptr;
    QLabel* credits_ = nullptr;
    QLabel* components_ = nullptr;
};

}  // namespace stackyard
