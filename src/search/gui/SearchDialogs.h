#pragma once
// The two search dialogs, built from their templates. Simple Search (SRCHDLG) asks for a pattern
// and refuses an empty one; Complex Search (COMPLEX) asks for a pattern, a size range and a date
// range, any of them left empty, and checks them with the rules the command-line tool uses. Both
// write what OK read into the SearchCriteria they are given, also when they stay open.

#include "common/gui/TemplateDialog.h"
#include "search/ComplexSearch.h"
#include "search/SearchCriteria.h"

namespace shelfmap {

class SimpleSearchDialog : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kPatternId = 201;
    SimpleSearchDialog(SearchCriteria& criteria, QWidget* parent);

protected:
    void OnCommand(int id) override;

private:
    SearchCriteria& criteria_;
};

class ComplexSearchDialog : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kPatternId = 101;
    static constexpr int kMinSizeId = 102;
    static constexpr int kMaxSizeId = 103;
    static constexpr int kFirstDateId = 104; // 104 to 106
    static constexpr int kLastDateId = 107;  // 107 to 109
    static constexpr int kMatchPathId = 110;
    ComplexSearchDialog(SearchCriteria& criteria, int dateOrder, QWidget* parent);

    // The fields as the user left them.
    ComplexSearchFields Fields() const;

protected:
    void OnCommand(int id) override;

private:
    QString FieldText(int id) const;

    SearchCriteria& criteria_;
    int dateOrder_;
};

} // namespace shelfmap
