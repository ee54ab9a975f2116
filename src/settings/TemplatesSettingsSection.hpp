#pragma once
// The Templates tab: how templates work in three steps, a new template by name (shown in the
// file manager), the template folders with their item counts and the locations that use
// them, and each location's default template.
#include <map>
#include <string>

#include "core/TemplateStore.hpp"
#include "settings/SettingsSection.hpp"
#include "settings/TemplateSettings.hpp"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace stackyard {

struct Tokens;

class TemplatesSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    explicit TemplatesSettingsSection(SettingsContext& context, QWidget* parent = nullptr);

    TemplateSettings& settings() { return settings_; }
    QLineEdit* nameField() const { return nameField_; }
    QAbstractButton* createButton() const { return create_; }
    // The outcome line, while there is one.
    QLabel* feedbackLine() const { return feedback_; }
    QComboBox* templatePicker(const std::string& rootID) const;

protected:
    void build(QVBoxLayout* column) override;

private:
    void buildHeader(QVBoxLayout* column, const Tokens& tokens);
    void buildNewTemplateRow(QVBoxLayout* column, const Tokens& tokens, double scale);
    void buildCreationOutcome(QVBoxLayout* column, const Tokens& tokens, double scale);
    void buildTemplateFolders(QVBoxLayout* column, const Tokens& tokens);
    QWidget* templateCard(const TemplateStore::TemplateInfo& info, const Tokens& tokens);
    void buildLocationDefaults(QVBoxLayout* column, const Tokens& tokens);
    QWidget* locationTemplateCard(const RootConfig& location, const Tokens& tokens);
    QComboBox* locationTemplatePicker(const std::string& rootID, const Tokens& tokens);
    void create();

    SettingsContext& context_;
    TemplateSettings settings_;
    QLineEdit* nameField_ = nullptr;
    QAbstractButton* create_ = nullptr;
    QAbstractButton* refresh_ = nullptr;
    QLabel* feedback_ = nullptr;
    std::map<std::string, QComboBox*> pickers_;
    bool refocusName_ = false;
};

}  // namespace stackyard
