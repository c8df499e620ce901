#!/usr/bin/env python3
"""Writes src/registries/uListasCadastro.cpp: the street types of the TISS
schema (codes and their names, in the order the schema gives them) and the
CBO-S occupations with their titles (the schema's dm_CBOS documentation,
then TUSS table 24, then CBO 2002).

Usage: scripts/gen-registry-lists.py [shared-dir]   (default ../shared)
"""
import csv
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, '..', 'shared')
OUT = os.path.join(ROOT, 'src', 'registries', 'uListasCadastro.cpp')

CBOS = """131220 201115 203015 213150 221105 221205 223204 223208 223212 223216 223220 223224 223228 223232
223236 223240 223244 223248 223252 223256 223260 223264 223268 223272 223276 223280 223284 223288 223293
223405 223415 223420 223425 223430 223435 223440 223445 223505 223510 223515 223520 223525 223530 223535
223540 223545 223550 223555 223560 223565 223570 223605 223620 223625 223630 223635 223640 223645 223650
223655 223660 223705 223710 223810 223815 223820 223825 223830 223835 223840 223845 223905 223910 223915
224105 224110 224115 224120 224125 224130 224135 224140 225103 225105 225106 225109 225110 225112 225115
225118 225120 225121 225121 225122 225124 225125 225127 225130 225133 225135 225136 225139 225140 225142
225145 225148 225150 225151 225154 225155 225160 225165 225170 225175 225180 225185 225190 225195 225203
225210 225215 225220 225225 225230 225235 225240 225245 225250 225255 225260 225265 225270 225275 225280
225285 225290 225295 225305 225310 225315 225320 225325 225325 225330 225335 225340 225345 225350 225355
226105 226110 226305 226310 226315 226320 239425 239440 239445 251510 251545 251550 251555 251605 322120
322125 322135 322205 322220 322225 322230 516210 999999""".split()

# Titles the program's own texts give, kept as they are.
CBOS_FIXOS = {
    '131220': 'Gerontologo',
    '223208': 'Cirurgião dentista clínico geral',
    '223505': 'Enfermeiro',
    '223605': 'Fisioterapeuta geral',
    '223620': 'Peripatologista',
    '225124': 'Médico pediatra',
    '225125': 'Médico clínico',
    '225225': 'Médico cirurgião geral',
    '251510': 'Psicólogo clínico',
    '322205': 'Técnico de enfermagem',
    '516210': 'Cuidador de idosos',
    '999999': 'CBO-S desconhecido ou não informado pelo solicitante',
}
# Codes listed twice, each time with its own title.
CBOS_DUPLOS = {
    '225121': ['Médico oncologista', 'Médico oncologista clínico'],
    '225325': ['Médico patologista', 'Médico patologista clínico'],
}
LOGRADOUROS_FIXOS = {
    '001': 'Acesso', '008': 'Avenida', '031': 'Estrada', '065': 'Praça', '081': 'Rua',
    '090': 'Rodovia', '100': 'Travessa', '653': 'Rua de Ligação', '654': 'Área Especial',
}


def street_types():
    path = os.path.join(SHARED, 'tiss-schemas', '2.02.03', 'tissSimpleTypesV2_02_03.xsd')
    text = open(path, encoding='latin-1').read()
    block = re.search(r'name="st_tipoLogradouro".*?</simpleType>', text, re.S).group(0)
    codes = re.findall(r'enumeration value="([^"]+)"', block)
    names = [n.strip() for n in re.findall(r'<!--(.*?)-->', block)]
    if len(codes) != 186 or len(names) != 186:
        sys.exit('street types: %d codes, %d names' % (len(codes), len(names)))
    rows = list(zip(codes, names))
    for code, name in rows:
        if code in LOGRADOUROS_FIXOS and LOGRADOUROS_FIXOS[code] != name:
            sys.exit('street type %s is %r in the schema' % (code, name))
    return sorted(rows)


def titles(name, key, value):
    out = {}
    with open(os.path.join(SHARED, 'reference-data', *name), encoding='utf-8') as f:
        for row in csv.DictReader(f):
            out.setdefault(row[key].strip(), row[value].strip())
    return out


def schema_titles():
    # The dm_CBOS documentation of the newest schema: "code<TAB>title" lines.
    path = os.path.join(SHARED, 'tiss-schemas', '4.03.00', 'tissSimpleTypesV4_03_00.xsd')
    out = {}
    for code, title in re.findall(r'^\s*(\d{6})\t([^\r\n]+)', open(path, encoding='latin-1').read(), re.M):
        out.setdefault(code, title.strip())
    return out


def cbos():
    schema = schema_titles()
    tuss = titles(('tuss', 'tabela-24-cbo.csv'), 'codigo', 'termo')
    cbo = titles(('cbo2002.csv',), 'codigo', 'titulo')
    rows, seen, missing = [], {}, []
    for code in CBOS:
        if code in CBOS_DUPLOS:
            n = seen.get(code, 0)
            seen[code] = n + 1
            rows.append((code, CBOS_DUPLOS[code][n]))
            continue
        title = CBOS_FIXOS.get(code) or schema.get(code) or tuss.get(code) or cbo.get(code)
        if not title:
            missing.append(code)
        rows.append((code, title))
    if missing:
        sys.exit('no title for CBO-S ' + ' '.join(missing))
    if len(rows) != 172:
        sys.exit('CBO-S: %d rows' % len(rows))
    return rows


def c_string(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def table(name, rows):
    lines = ['const TItemLista %s[] = {' % name]
    lines += ['    {%s, %s},' % (c_string(a), c_string(b)) for a, b in rows]
    lines.append('};')
    return '\n'.join(lines)


def main():
    st = street_types()
    cb = cbos()
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write('// Generated by scripts/gen-registry-lists.py: do not edit.\n')
        f.write('#include "registries/uListasCadastro.h"\n\nnamespace {\n\n')
        f.write(table('kTiposLogradouro', st) + '\n\n' + table('kCBOS', cb) + '\n\n} // namespace\n\n')
        f.write('const TItemLista *TiposLogradouro() { return kTiposLogradouro; }\n')
        f.write('int TiposLogradouroCount() { return static_cast<int>(sizeof kTiposLogradouro / sizeof kTiposLogradouro[0]); }\n')
        f.write('const TItemLista *OcupacoesCBOS() { return kCBOS; }\n')
        f.write('int OcupacoesCBOSCount() { return static_cast<int>(sizeof kCBOS / sizeof kCBOS[0]); }\n')


main()
