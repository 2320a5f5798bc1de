export const columns = ['name', 'kcal'];
