#pragma once
// The rows of a dataset as a spreadsheet: the field names in row 1, then
// one row per record with native cells (numbers, money with two decimals,
// dates "dd/mm/yyyy"), an empty cell for a null, columns sized to their text.

#include <QString>

class Dataset;

class TExcel {
public:
    QString NomeArquivo;
    Dataset *dsExportar = nullptr;   // not owned

    // Stores the dataset and writes it to FileName at once; raises
    // EVelmorante naming the path when the file cannot be written.
    void PreparaDataSet(Dataset &DataSet, const QString &FileName);

private:
    void ExportarPlanilha(const QString &FileName);
};
