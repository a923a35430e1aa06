PackageVersion = "100"
-- The package version sits between the quotes of the first line: the launcher reads it there
-- (it names the installer's content; the installed patch version grows from it).
