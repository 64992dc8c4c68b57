// Placeholder: the program is written with the OpenGL plot.
#vertex___
#fragment___
