# Read by ctest after the discovered tests: the tests that run the program's
# start-up take the single-instance guard of the test program, and two of
# them at once would find each other (one ends early, or hands its file to
# the other).
set_tests_properties(
  Startup.FailureBoxAndViewerMode
  StartupServidorFirebird.ConnectsWithTheIniCredentials
  StartupServidorFirebird.WrongPasswordShowsTheFailureBoxAndKeepsTheIni
  SelectViewFiles.FileOnTheCommandLineOpensInTheViewer
  ViewerDoor.TheCommandLineOpensTheViewerAndEndsWhenItCloses
  StartupAtualizacao.MainWindowIsShownWithin8sWhileTheUpdateServerDrips
  PROPERTIES RESOURCE_LOCK guarda_ui_tests)
