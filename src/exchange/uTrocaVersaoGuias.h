#pragma once
// The TISS version of the guides that are in no lot yet, for every insurer
// or for one: lots are cut by version and a guide is written in its own.

// IdOperadora 0 or below: every insurer. Raises EVelmorante
// "Não foi possível alterar a versão das guias" when the update fails.
void TrocaVersaoGuias(int IdOperadora, int VersaoTiss);
