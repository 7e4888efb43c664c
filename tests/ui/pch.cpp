// Compiles the test programs' precompiled Qt headers.
