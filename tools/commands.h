#ifndef PCTAVIN_TOOLS_COMMANDS_H
#define PCTAVIN_TOOLS_COMMANDS_H

// The subcommands of tavin. Each gets the arguments after its own name
// (argv[0] is the subcommand's name) and answers with the exit status:
// 0 success, 1 a file could not be read, 2 a usage error.

struct tavinCommand {
    const char* name;
    const char* arguments; // shown in the usage text
    const char* summary;
    int (*run)(int argc, char** argv);
};

int dumpCommand(int argc, char** argv);
int infoCommand(int argc, char** argv);
int textCommand(int argc, char** argv);
int renderCommand(int argc, char** argv);

// Reports the library made since the tool started.
int reportCount();

// Prints the usage text of every subcommand on stderr.
void printUsage();

#endif
