"""The check of types defined twice: what counts as a definition, and its verdict on a tree."""
import importlib.machinery
import importlib.util
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / 'scripts' / 'verifier-declarations'
_chargeur = importlib.machinery.SourceFileLoader('verifier_declarations', str(SCRIPT))
_spec = importlib.util.spec_from_loader('verifier_declarations', _chargeur)
verifier = importlib.util.module_from_spec(_spec)
_chargeur.exec_module(verifier)


class Definitions(unittest.TestCase):
    def test_ce_qui_compte(self):
        cas = [
            ('struct IA : IInterface {\n};', ['IA']),
            ('class TB final : public TImplemente<TObjetInterfacable, IA> {};', ['TB']),
            ('enum class TypeC : Byte { a, b };', ['TypeC']),
            ('struct [[nodiscard]] TD {};', ['TD']),
            ('NORVIK_INTERFACE_INVOCABLE(IE, "{0}", (void, F, ));', ['IE']),
            ('NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IG, "{0}", 0x100, (void, F, ));', ['IG']),
            ('namespace detail {\nstruct TF {};\n}  // namespace detail', ['detail::TF']),
            ('namespace {\nstruct TH {};\n}', ['(anonyme)::TH']),
            # Declarations, specialisations, nested types, uses and macro bodies are no definitions.
            ('struct TI;\nclass TJ;\nenum class TypeK : Byte;', []),
            ('template <class T>\nstruct TSignature<T*> {};', []),
            ('class TL {\n  struct TImbrique {};\n};', ['TL']),
            ('void F() {\n  struct TLocal {};\n}', []),
            ('friend class TM;\nstd::vector<struct TN> V;', []),
            ('#define DECLARER(X) \\\n  struct X {};', []),
            ('// struct TCommente {};\nconst char* T = "struct TChaine {}";', []),
        ]
        for texte, attendus in cas:
            with self.subTest(texte=texte):
                self.assertEqual(list(verifier.definitions(texte)), attendus)


class Arbre(unittest.TestCase):
    def verifier(self, fichiers):
        with tempfile.TemporaryDirectory() as dossier:
            for nom, texte in fichiers.items():
                chemin = pathlib.Path(dossier, 'src', nom)
                chemin.parent.mkdir(parents=True, exist_ok=True)
                chemin.write_text(texte, encoding='utf-8')
            return subprocess.run([sys.executable, str(SCRIPT), dossier], capture_output=True, text=True)

    def test_un_type_defini_dans_deux_entetes_echoue(self):
        resultat = self.verifier({'noyau/I_A.h': 'struct IA : IInterface {};\n',
                                  'objets/B.h': '#include "noyau/I_A.h"\nstruct IA : IInterface {};\n'})
        self.assertEqual(resultat.returncode, 1)
        self.assertEqual(resultat.stdout, 'IA : défini dans src/noyau/I_A.h, src/objets/B.h\n')

    def test_chaque_type_une_fois_passe(self):
        resultat = self.verifier({'noyau/I_A.h': 'struct IA : IInterface {};\n',
                                  'objets/B.h': 'struct IA;\nnamespace b {\nstruct IA {};\n}\n',
                                  'objets/B.cpp': 'struct IA {};\n'})
        self.assertEqual(resultat.returncode, 0, resultat.stdout)
        self.assertEqual(resultat.stdout, '')


if __name__ == '__main__':
    unittest.main()
