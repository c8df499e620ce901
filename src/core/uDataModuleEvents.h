#pragma once
// The table modules' open and post handling for data modules whose datasets
// are laid out by hand (the reports' shared data module): the same keys,
// display formats and immediate writes as TdmBaseDataAccess gives its own.

class Dataset;
class QObject;

class TDataModuleEvents {
public:
    // The dataset must be a parameterised query; fields named like a
    // parameter become its update key, the others plain update fields.
    static void SQLAfterOpen(Dataset &DataSet);
    // Every dataset the module owns that reads SQL re-reads its parameter list.
    static void FetchParams(QObject &Module);
    // Display formats of the table modules; timestamps stay unformatted and
    // times get no text handler.
    static void ClientDataSetAfterOpen(Dataset &DataSet);
    // Writes the pending changes; any refused row raises
    // "Erros durante a gravação da tabela: " + the dataset's name.
    static void ClientDataSetAfterPost(Dataset &DataSet);
};
