#pragma once
// Why a recipient cannot receive a document by the chosen output: shown with its icon in the preview.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

enum class TypeCategorieRefusDestinataire : Byte {
  TCRC_Refus,
  TCRC_Invalide,
  TCRC_NonRenseigne,
  TCRC_DroitInsuffisant,
  TCRC_Metier
};

struct TypeRefusDestinataire {
  TypeCategorieRefusDestinataire FTypeCategorieRefus = TypeCategorieRefusDestinataire::TCRC_Refus;
  TypeInfoChar FIconeRefus;
  String FChaineRefus;
  // Where the data can be corrected.
  String FChaineEmplacementCorrection;

  static TypeRefusDestinataire CreateRefusMetier(const TypeInfoChar& AIconeRefus, const String& AChaineRefus,
                                                 const String& AChaineEmplacementCorrection) {
    return {TypeCategorieRefusDestinataire::TCRC_Metier, AIconeRefus, AChaineRefus, AChaineEmplacementCorrection};
  }
};
