#pragma once
// The three statistics dialogs, built from their templates CATSTATS, DISKSTATS and SRCHSTATS:
// each takes its record of figures (SRCHSTATS also the search argument, of which it keeps its
// own copy), fills its fields with their text forms when it is made, and closes with OK.
// Nothing in them can be edited.

#include "catalog/StatisticsFigures.h"
#include "common/gui/TemplateDialog.h"

#include <string>
#include <vector>

namespace shelfmap {

class StatisticsDialog : public TemplateDialog {
    Q_OBJECT
public:
    StatisticsDialog(const QString& templateName, const std::vector<StatisticsRow>& rows, QWidget* parent);
    // The text a field shows (empty for an id without a field).
    QString FieldText(int id) const;
};

class CatalogStatisticsDialog : public StatisticsDialog {
    Q_OBJECT
public:
    CatalogStatisticsDialog(const CatalogStatistics& figures, QWidget* parent);
};

class DiskStatisticsDialog : public StatisticsDialog {
    Q_OBJECT
public:
    DiskStatisticsDialog(const DiskStatistics& figures, QWidget* parent);
};

class SearchStatisticsDialog : public StatisticsDialog {
    Q_OBJECT
public:
    SearchStatisticsDialog(const SearchStatistics& figures, const std::string& searchArgument,
                           QWidget* parent);
};

} // namespace shelfmap
