#pragma once
// The module that the tests of the second package's dialog open (fixtures/WiringDialogPackage.cpp):
// a gauge whose wiring has empty values, some stored as empty (lines 3, 5, 6), and one whose
// peer is itself (line 13). Both dialogs fault the note they always show.
inline constexpr const char* WiringRigText = "object Rig: TDataModule\n"
                                             "  object Gauge1: TFixtureGauge\n"
                                             "    Wiring.Range.High = ''\n"
                                             "    Wiring.Source = 'in'\n"
                                             "    Wiring.Range.Low = ''\n"
                                             "    Wiring.Target = ''\n"
                                             "  end\n"
                                             "  object Gauge2: TFixtureGauge\n"
                                             "    Wiring.Source = 'a'\n"
                                             "    Wiring.Target = 'b'\n"
                                             "    Wiring.Range.Low = '1'\n"
                                             "    Wiring.Range.High = '9'\n"
                                             "    Wiring.Peer = Gauge2\n"
                                             "  end\n"
                                             "end\n";
