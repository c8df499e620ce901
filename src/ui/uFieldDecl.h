#pragma once
// The declaration of an edit screen: its sections and fields in one table.
// TfrmTemplateCRUDView builds the controls from it, binds them to the
// fields, runs the checks when a field is left and shows the messages.
//
//   static const QList<TSectionDecl> kSecoes = {
//       {.caption = " Identificação", .fields = {
//           {.caption = "Registro ANS:", .control = "edREGISTRO_ANS", .column = "REGISTRO_ANS", .required = true},
//           {.caption = "Operadora:", .control = "edOPE_CODIGO", .column = "OPE_CODIGO", .finder = true},
//           {.control = "dbtxtNOME_FANTASIA", .column = "NOME_FANTASIA", .kind = TFieldKind::fkDisplay,
//            .source = "dsOperadora", .beside = true},
//       }},
//   };

#include "ui/uDBControls.h"

#include <QList>
#include <QString>

enum class TFieldKind {
    fkEdit,     // one line; numbers, dates and masks follow the field
    fkMemo,     // several lines; Enter breaks the line
    fkCheck,    // check box; its caption is the box's own text
    fkLookup,   // combo box over a code list; the item data carry the codes
    fkRadio,    // a group of radio buttons over a code list
    fkDisplay,  // read-only text of a field, usually of a related record beside an edit
};

struct TFieldDecl {
    QString caption{};          // label caption; empty: no label
    QString control{};          // the control's objectName (edNOME)
    QString column{};           // the field of the data source
    TFieldKind kind = TFieldKind::fkEdit;
    bool required = false;    // marked with the red "*" while inserting or editing
    bool finder = false;      // F4 or a typed letter opens a find screen (SetFinder)
    TLookupList lookup{};       // code list of a lookup or radio group (or SetLookupList later)
    QString label{};            // the label's objectName; empty: "lbl" + column
    QString source{};           // data source name; empty: "dsCadastro"
    bool beside = false;      // on the line of the field before it
    int width = 0;            // width in characters; 0: from the field
    int maxLength = 0;        // 0: the field's size
    bool readOnly = false;
    QString checkedValue = QStringLiteral("S");
    QString uncheckedValue = QStringLiteral("N");
    int tag = 0;              // a label with a smaller positive tag takes the focus first
    QString hint{};
};

struct TSectionDecl {
    QString caption{};          // group box title; empty: no frame
    QList<TFieldDecl> fields{};
    QString name{};             // the group box's objectName; empty: "gbSecao" + its number
    QString page{};             // tab page caption; empty: the main area
    bool header = false;      // the line above the sections (key, lot number)
};
