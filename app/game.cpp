// Registration of the game's scene modules.
