#pragma once

// Extract: runs the texture extraction for every row of the NIF list.
void ExtractTextures();
